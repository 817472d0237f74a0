/*
 * Starts popups and a scale pulse when their components are enabled. The two popup starters hand
 * their settings to components from ui/Popups.h, which run the animation. The loop runs its own
 * routine until TryStop.
 */
#include "ui/OnEnablePopups.h"

#include "flow/ITextLabel.h"
#include "platform/core/SceneObject.h"
#include "ui/Popups.h"

namespace Morvane {

void OnEnableScalePopup::OnEnabled() {
    if (RectTransformScalePopup* popup = _popup.Get()) popup->Begin(_settings);
}

void OnEnableTMPColorPopup::OnCreated() {
    // Read once here, since the fade itself changes the label's colour and a later read could
    // catch it half clear.
    if (const ITextLabel* text = _text.Get()) _starting = text->Color();
}

void OnEnableTMPColorPopup::OnEnabled() {
    TMPColorPopup* popup = _popup.Get();
    if (!popup) return;
    glm::vec4 clear = _starting;
    clear.a = 0.0f;
    popup->BeginPopup(clear, _starting, _duration, _curve);
}

void RectTransformScaleLoop::Begin(const Vector3AnimationSettings& settings) {
    TryStop();
    if (!Object().ActiveInHierarchy()) return;
    _routine = StartRoutine(Run(settings));
}

void RectTransformScaleLoop::TryStop() {
    StopRoutine(_routine);
}

Engine::Routine RectTransformScaleLoop::Run(Vector3AnimationSettings s) {
    Engine::SceneObject& target = _transform.Get() ? *_transform.Get() : Object();
    float t = 0.0f, direction = 1.0f;
    while (true) {
        target.SetLocalScale(s.From + (s.To - s.From) * PopupFactor(s.AnimationCurve, t));
        co_await Engine::NextFrame();
        // Duration is one way: 0.5 gives a full pulse each second. With a duration of 0, t flips
        // between the two ends every frame.
        t += direction * (s.Duration > 0.0f ? DeltaTime() / s.Duration : 1.0f);
        if (t >= 1.0f) {
            t = 1.0f;
            direction = -1.0f;
        } else if (t <= 0.0f) {
            t = 0.0f;
            direction = 1.0f;
        }
    }
}

} // namespace Morvane
