/*
 * Swings an element sideways on a sine around the position it had when enabled. Enabling records
 * that position, each update writes an offset from it, and disabling puts it back.
 */
#include "ui/UI_DragHint.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace Morvane {

void UI_DragHint::OnEnabled() {
    if (Engine::RectTransform* rect = Object().GetComponent<Engine::RectTransform>()) {
        _home = rect->anchoredPosition;
        _placed = true;
    }
    _time = 0.0f;
}

void UI_DragHint::OnDisabled() {
    if (Engine::RectTransform* rect = Object().GetComponent<Engine::RectTransform>(); rect && _placed)
        rect->anchoredPosition = _home;
    _placed = false;
}

void UI_DragHint::OnUpdate() {
    Engine::RectTransform* rect = Object().GetComponent<Engine::RectTransform>();
    if (!rect || !_placed || period <= 0.0f) return;
    // Wrapping by the period keeps the time small; with a period of 1.6, a time of 0.4 gives a
    // phase of pi/2 and the full offset to the right.
    _time = std::fmod(_time + GetTime().UnscaledDeltaTime(), period);
    const float phase = 2.0f * std::numbers::pi_v<float> * _time / period;
    rect->anchoredPosition = _home + glm::vec2(amplitude * std::sin(phase), 0.0f);
}

} // namespace Morvane
