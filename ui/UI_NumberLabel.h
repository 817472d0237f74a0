#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Morvane {

// Base of the labels that show a number: every value shown is announced on OnUpdated, then the
// kind decides how it looks (UpdateLabelRound). Animated counting comes with the result screens.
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

protected:
    virtual void UpdateLabelRound(float updatedAmount) = 0;

private:
    Engine::Event<float> _onUpdated;
};

} // namespace Morvane
