#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Character;
class Followable;

// Rides the centre line of the path at the current rider's walker point: it moves along with the
// rider but without its sideways steering and without its position smoothing, so the camera views
// it carries stay steady while the player steers.
class PlayerFollower : public Engine::Component {
public:
    // The followable on this same helper object (designer data); the roster hands it to the camera.
    void SetFollowable(Followable* followable);
    Followable* GetFollowable() const { return _followable.Get(); }

    void Setup(Character& character);
    Character* GetCharacter() const { return _character.Get(); }

    void OnUpdate() override;

private:
    Engine::Ref<Followable> _followable;
    Engine::Ref<Character> _character;
};

} // namespace Morvane
