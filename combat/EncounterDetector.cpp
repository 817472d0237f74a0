/*
 * Reports the first Character to enter the trigger through OnFound. A trigger hit and a direct
 * call to Respond share one flag, so whichever comes first uses it up.
 */
#include "combat/EncounterDetector.h"

#include "combat/Character.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Morvane {

void EncounterDetector::Respond(Character& character) {
    if (_encountered) return;
    // Set before raising, so a listener that leads back here cannot raise the event twice.
    _encountered = true;
    _found = character;
    _onFound.Raise(character);
}

void EncounterDetector::OnTriggerEnter(Engine::Collider& other) {
    if (_encountered) return;
    Character* character = other.Object().GetComponent<Character>();
    // The collider may sit on a part of the fighter; its rigidbody's object is tried next.
    if (!character)
        if (const Engine::Rigidbody* body = other.AttachedRigidbody())
            character = body->Object().GetComponent<Character>();
    if (character) Respond(*character);
}

} // namespace Morvane
