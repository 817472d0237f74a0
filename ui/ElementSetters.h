#pragma once
#include "platform/core/SceneObject.h"
#include "ui/TextLabel.h"

#include <string_view>

namespace Morvane {

// Setters for the elements code binds by name, which a screen file may lack (its faults already
// name a missing one): nothing happens for a missing element. Showing an object as it is, or giving
// a label the text it has, costs nothing beyond the comparison: both skip an unchanged value.
inline void SetActiveOf(Engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}
inline void SetTextOf(TextLabel* label, std::string_view text) {
    if (label) label->SetText(text);
}

} // namespace Morvane
