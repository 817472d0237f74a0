/*
 * Takes a snapshot of the pull from the current speed, turn and element centre; without a
 * RectTransform the position stays at zero.
 */
#include "economy/UI_Attractor.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Morvane {

UI_Attractor::ForceField UI_Attractor::Field() const {
    ForceField field;
    field.speed = _speed;
    field.turn = _turn;
    if (const Engine::RectTransform* rect = Object().GetComponent<Engine::RectTransform>())
        field.position = rect->Rect().min + rect->Rect().Size() * 0.5f;
    return field;
}

} // namespace Morvane
