#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <functional>

namespace Engine {
class Image;
}

namespace Morvane {

// Base of the labels that show a number: every value shown is announced on OnUpdated, then the
// kind decides how it looks (UpdateLabelRound). It can count from one value to another along a
// curve, one value a frame, ending exactly on the target.
class UI_NumberLabel : public Engine::Component {
public:
    // Raised with every value shown, before it is drawn.
    Engine::Event<float>& OnUpdated() { return _onUpdated; }

    void SetNumber(float value) {
        _onUpdated.Raise(value);
        UpdateLabelRound(value);
    }
    void SetLabel(float to) { SetNumber(to); }
    // Shows `to` as a fraction of `max`, clamped to 0..1 (0 when max is 0).
    void SetLabelToPercentage(float to, float max);
    // Counts from `from` to `to` over `duration` scaled seconds, the curve (clamped to 0..1) shaping
    // it; the last value shown is `to` (the curve just past its end), then the completion runs.
    void AnimateLabel(float from, float to, float duration, const AnimationCurve& curve,
                      std::function<void()> onCompleted = {});
    void AnimateLabelTurnPercentage(float from, float to, float max, float duration,
                                    const AnimationCurve& curve, std::function<void()> onCompleted = {});
    void TryStop();
    bool Animating() const { return static_cast<bool>(_routine); }

protected:
    virtual void UpdateLabelRound(float updatedAmount) = 0;

private:
    Engine::Routine Run(float from, float to, float duration, AnimationCurve curve,
                        std::function<void()> done);
    Engine::Event<float> _onUpdated;
    Engine::RoutineId _routine;
};

// The fraction it shows is a fill image's amount (1 - the fraction when `_reverse`).
class UI_SliderLabel : public UI_NumberLabel {
public:
    void SetImage(Engine::Image* image);
    bool _reverse = false;

protected:
    void UpdateLabelRound(float updatedAmount) override;

private:
    Engine::Ref<Engine::Image> _image;
};

} // namespace Morvane
