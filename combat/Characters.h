#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

class DefaultCamera;
class Switchable;

// Stand-in for the roster until the characters are built in full: it holds the rider the player
// controls now and swaps it, pointing the camera and the centre-line player follower at the new
// rider. What the full roster adds (the main phase and builder hooks, riders chosen on the unlock
// screen) comes with it.
class Characters : public SingletonBase<Characters> {
public:
    void SetCamera(DefaultCamera* camera);
    // The template of the special ride.
    void SetSpecialTemplate(std::shared_ptr<const Engine::Template> special) {
        _special = std::move(special);
    }

    Switchable* Current() const { return _current.Get(); }
    void SetCurrent(Switchable* current);
    bool UsingSpecial() const { return _usingSpecial; }
    void SetUsingSpecial(bool usingSpecial) { _usingSpecial = usingSpecial; }
    // Raised after every change of Current, with the new rider.
    Engine::Event<Switchable&>& OnUpdated() { return _onUpdated; }

    // The new rider takes over the current one's place (near `position`), the camera follows it
    // (jumping to its start view when its mover is put on a new path, with `resetCameraState`)
    // and the player follower rides with it.
    void Set(Switchable& character, const glm::vec3& position, bool move, bool resetCameraState);
    // Switches to a copy of the special ride, given the built level's path, in the current rider's
    // place.
    void SetSpecial();

private:
    Engine::Ref<DefaultCamera> _camera;
    std::shared_ptr<const Engine::Template> _special;
    Engine::Ref<Switchable> _current;
    bool _usingSpecial = false;
    Engine::Event<Switchable&> _onUpdated;
};

} // namespace Morvane
