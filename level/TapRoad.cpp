/*
 * Holds one finale marker's gem amount, mirrors it on an optional label, and reports where the
 * marker stands in the world.
 */
#include "level/TapRoad.h"

#include "flow/ITextLabel.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace Morvane {

void TapRoad::SetText(ITextLabel* text) {
    _text = text;
}

void TapRoad::Initialize(int gems) {
    _gems = gems;
    // The amount is kept even without a label.
    if (ITextLabel* text = _text.Get()) text->SetText(std::to_string(gems));
}

glm::vec3 TapRoad::GetPosition() const {
    return Object().Position();
}

} // namespace Morvane
