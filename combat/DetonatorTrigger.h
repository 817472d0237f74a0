#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine {
class Collider;
class SceneObject;
} // namespace Engine

namespace Morvane {

// A pad on the course: the first rider that runs over it sets off every explosive the detonator
// holds (the level's charges go up together and clear what lies within their blasts). It works
// once per level build; its visuals sink into the road when pressed.
class DetonatorTrigger : public Engine::Component {
public:
    // --- editor data
    void SetVisuals(Engine::SceneObject* visuals);

    bool Pressed() const { return _pressed; }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::SceneObject> _visuals;
    bool _pressed = false;
};

} // namespace Morvane
