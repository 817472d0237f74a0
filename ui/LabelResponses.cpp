/*
 * Two components that turn UI events into visible reactions, subscribed while enabled. One plays
 * an animation when a number label updates. The other drives a fill image: Updated holds it at the
 * old fraction, and the end of a WaitTime delay drops it to the latest one.
 */
#include "ui/LabelResponses.h"

#include "flow/WaitTime.h"
#include "platform/ui/Image.h"
#include "ui/UIAnimation.h"
#include "ui/UI_NumberLabel.h"

namespace Morvane {

void LabelAnimationResponse::OnEnabled() {
    if (UI_NumberLabel* label = _label.Get())
        _subscription = label->OnUpdated().Add(
            [this](float) {
                if (UIAnimation* animation = _animation.Get()) animation->Show();
            },
            this);
}

void LabelAnimationResponse::OnDisabled() {
    if (UI_NumberLabel* label = _label.Get()) label->OnUpdated().Remove(_subscription);
}

void LabelFillDelayResponse::SetSource(Source* source) {
    // Unsubscribes from the old event while _source still points to it.
    if (IsActiveAndEnabled()) OnDisabled();
    _source = source;
    if (IsActiveAndEnabled()) OnEnabled();
}

void LabelFillDelayResponse::OnEnabled() {
    if (_source) _subscription = _source->Add([this](float c, float p) { Updated(c, p); }, this);
}

void LabelFillDelayResponse::OnDisabled() {
    if (_source) _source->Remove(_subscription);
}

void LabelFillDelayResponse::Updated(float current, float previous) {
    _current = current;
    _previous = previous;
    WaitTime* wait = _wait.Get();
    // Hits of 1.0 to 0.7 and then 0.7 to 0.5 within one wait: the fill stays at 1.0, then drops
    // straight to 0.5.
    if (wait && wait->Playing()) return; // the delay's end shows the newest
    if (Engine::Image* image = _image.Get()) image->SetFillAmount(previous);
    // Reads _current when it runs, not when made, so it picks up later hits.
    const auto show = [self = Engine::Ref<LabelFillDelayResponse>(this)] {
        if (LabelFillDelayResponse* r = self.Get())
            if (Engine::Image* image = r->_image.Get()) image->SetFillAmount(r->_current);
    };
    if (wait)
        wait->Begin(_waitAmount, show);
    else
        show();
}

} // namespace Morvane
