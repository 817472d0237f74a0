/*
 * Sets off the detonator's explosives when the first rider enters the trigger.
 */
#include "combat/DetonatorTrigger.h"

#include "combat/Character.h"
#include "combat/Detonator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Morvane {

void DetonatorTrigger::SetVisuals(Engine::SceneObject* visuals) {
    _visuals = visuals;
}

void DetonatorTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (_pressed || !other.Object().GetComponent<Character>()) return;
    // Set before the explosions, so a contact they cause cannot press the pad again.
    _pressed = true;
    if (Engine::SceneObject* visuals = _visuals.Get()) {
        glm::vec3 scale = visuals->LocalScale();
        // Flattens the height to 30 percent, for example from 1 to 0.3.
        scale.y *= 0.3f;
        visuals->SetLocalScale(scale);
    }
    if (Detonator* detonator = Detonator::Instance()) detonator->Detonate();
}

} // namespace Morvane
