#include "combat/Pickable.h"

#include "combat/Character.h"
#include "combat/Effects.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <glm/geometric.hpp>

namespace Morvane {

void Pickable::Attract(Engine::SceneObject& attractor) {
    _attractor = &attractor;
    _attracting = true;
}

void Pickable::Invoke() {
    _onPickedUp.Raise();
}

void Pickable::Pickup(Character& character) {
    if (_pickedUp) return;
    Invoke();
    Give(character);
    _pickedUp = true;
}

void Pickable::OnUpdate() {
    if (!_attracting) return;
    Engine::SceneObject* attractor = _attractor.Get();
    if (!attractor) {
        _attracting = false;
        return;
    }
    Engine::SceneObject& self = Object();
    const glm::vec3 position = self.Position();
    const glm::vec3 target = attractor->Position();
    const glm::vec3 offset = target - position;
    const float distance = glm::length(offset);
    const float step = _speed * DeltaTime();
    // Land on the point rather than overshoot it and shake around it from then on.
    if (distance <= step)
        self.SetPosition(target);
    else
        self.SetPosition(position + offset * (step / distance));
}

void Pickable::OnDisabled() {
    _attracting = false;
}

void Pickable::OnTriggerEnter(Engine::Collider& other) {
    // Only the collider on the rider's own object counts: a magnet volume hung below the rider
    // must not pick things up at its range.
    if (Character* character = other.Object().GetComponent<Character>()) Pickup(*character);
}

Effects* Pickable::EffectsOf(Character& character) {
    return character.Object().GetComponentInChildren<Effects>(true);
}

} // namespace Morvane
