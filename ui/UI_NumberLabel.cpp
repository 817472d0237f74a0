/*
 * Shows a number at once or counts towards it in a routine that sets one value a frame through
 * SetNumber. Starting a count stops the previous one, so two counts do not compete for the same
 * label.
 */
#include "ui/UI_NumberLabel.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/Popups.h"

#include <algorithm>

namespace Morvane {

void UI_NumberLabel::SetLabelToPercentage(float to, float max) {
    // The test avoids dividing by zero; 30 of 40 gives 0.75, and 50 of 40 is held at 1.
    const float fraction = max == 0.0f ? 0.0f : std::clamp(to / max, 0.0f, 1.0f);
    SetNumber(fraction);
}

void UI_NumberLabel::AnimateLabel(float from, float to, float duration, const AnimationCurve& curve,
                                  std::function<void()> onCompleted) {
    TryStop();
    // A label inactive in the hierarchy starts no count, so onCompleted is not called either.
    if (!Object().ActiveInHierarchy()) return;
    _routine = StartRoutine(Run(from, to, duration, curve, std::move(onCompleted)));
}

void UI_NumberLabel::AnimateLabelTurnPercentage(float from, float to, float max, float duration,
                                                const AnimationCurve& curve,
                                                std::function<void()> onCompleted) {
    // Both ends are converted first, so 20 to 50 of 100 counts from 0.2 to 0.5.
    const auto fraction = [max](float v) { return max == 0.0f ? 0.0f : std::clamp(v / max, 0.0f, 1.0f); };
    AnimateLabel(fraction(from), fraction(to), duration, curve, std::move(onCompleted));
}

void UI_NumberLabel::TryStop() {
    StopRoutine(_routine);
}

Engine::Routine UI_NumberLabel::Run(float from, float to, float duration, AnimationCurve curve,
                                    std::function<void()> done) {
    float t = 0.0f;
    while (true) {
        // Without a positive duration, t jumps to 2, past the end, so the loop shows one value and
        // leaves after a frame.
        t += duration > 0.0f ? DeltaTime() / duration : 2.0f;
        SetNumber(from + (to - from) * PopupFactor(curve, t));
        co_await Engine::NextFrame();
        if (t > 1.0f) break;
    }
    // Cleared before the callback, which may start a new count; clearing afterwards would erase
    // the new routine's id.
    _routine = {};
    if (done) done();
}

void UI_SliderLabel::SetImage(Engine::Image* image) {
    _image = image;
}

void UI_SliderLabel::UpdateLabelRound(float v) {
    if (Engine::Image* image = _image.Get()) image->SetFillAmount(_reverse ? 1.0f - v : v);
}

} // namespace Morvane
