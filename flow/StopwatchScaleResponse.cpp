/*
 * While enabled, begins the scale popup on every number the watch shows, the first included.
 */
#include "flow/StopwatchScaleResponse.h"

#include "ui/Popups.h"

namespace Morvane {

void StopwatchScaleResponse::OnEnabled() {
    // Done before the watch check, so the scale is reset even with no watch to follow.
    if (RectTransformScalePopup* popup = _popup.Get()) popup->ResetTo1();
    Stopwatch* watch = _watch.Get();
    if (!watch) return;
    _subscription = watch->OnUpdated().Add(
        [this](int) {
            if (RectTransformScalePopup* popup = _popup.Get()) popup->Begin(_settings);
        },
        this);
    _subscribed = watch;
}

void StopwatchScaleResponse::OnDisabled() {
    if (RectTransformScalePopup* popup = _popup.Get()) popup->StopAnimation();
    // Uses the watch subscribed to, which may no longer be _watch.
    if (Stopwatch* watch = _subscribed.Get()) watch->OnUpdated().Remove(_subscription);
    _subscription = {};
    _subscribed = nullptr;
}

} // namespace Morvane
