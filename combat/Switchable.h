#pragma once
#include "flow/Poolable.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class PathSpline;
}

namespace Morvane {

class Character;
class Followable;
class Mover;

// Stand-in for the pooled roster entry of a rider until the roster is built in full: it finds
// the rider's character, followable and mover, hands the level path on to the character, and on a
// swap takes over the old rider's place on the path and sends the old rider back to its pool.
// Hit points, ammunition, the swap particles and the delayed start come with the full roster.
class Switchable : public Poolable {
public:
    Character* GetCharacter() const { return _character.Get(); }
    Followable* GetFollowable() const { return _followable.Get(); }
    Mover* GetMover() const { return _mover.Get(); }

    // Character.Initialize(path, min, max).
    void Initialize(Engine::PathSpline* path, float min, float max);
    // The swap: with an old rider, take over its place on the path nearest to `position`, then
    // return the old rider to its pool. `shouldMove` would start the ride after a delay.
    void Initialize(Switchable* old, const glm::vec3& position, bool shouldMove);

    void OnCreated() override { LookUp(); }

private:
    void LookUp();

    Engine::Ref<Character> _character;
    Engine::Ref<Followable> _followable;
    Engine::Ref<Mover> _mover;
};

} // namespace Morvane
