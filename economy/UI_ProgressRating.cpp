/*
 * Toggles one star's animation from the fraction a progress label shows. Set takes the star's
 * threshold from the progress and subscribes to the label's updates. Each update then reaches
 * Updated, which calls Show or Hide only when the fraction crosses that threshold.
 */
#include "economy/UI_ProgressRating.h"

#include "economy/UI_Progress.h"
#include "platform/core/SceneObject.h"
#include "ui/UIAnimation.h"

namespace Morvane {

void UI_ProgressRating::Set(Progress* progress, UI_Progress* label, UIAnimation* animation, int index) {
    // Must run before _progressLabel changes: afterwards the handler could no longer be removed
    // from the old label.
    OnDisabled();
    _progress = progress;
    _progressLabel = label;
    _animation = animation;
    _index = index;
    // A threshold the progress does not have reads as never reached.
    _star = ProgressRating{2.0f};
    if (progress && index >= 0 && index < static_cast<int>(progress->Stars().size()))
        _star = progress->Stars()[static_cast<std::size_t>(index)];
    if (Object().ActiveInHierarchy() && Enabled()) OnEnabled();
}

void UI_ProgressRating::OnEnabled() {
    if (_updated) return;
    if (UI_Progress* label = _progressLabel.Get())
        _updated = label->OnUpdated().Add([this](float shown) { Updated(shown); }, this);
}

void UI_ProgressRating::OnDisabled() {
    if (UI_Progress* label = _progressLabel.Get(); label && _updated) label->OnUpdated().Remove(_updated);
    _updated = {};
}

void UI_ProgressRating::Updated(float shown) {
    UIAnimation* animation = _animation.Get();
    // With a threshold of 0.5 and Reached false, shown values of 0.4, 0.5, 0.6 and 0.3 give
    // nothing, Show, nothing and Hide.
    if (!Reached && shown >= _star.Percentage) {
        Reached = true;
        if (animation) animation->Show();
    } else if (Reached && shown < _star.Percentage) {
        Reached = false;
        if (animation) animation->Hide();
    }
}

} // namespace Morvane
