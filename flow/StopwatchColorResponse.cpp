/*
 * While enabled, recolours the label on every number the watch shows.
 */
#include "flow/StopwatchColorResponse.h"

namespace Morvane {

void StopwatchColorResponse::OnCreated() {
    if (const ITextLabel* text = _text.Get()) _starting = text->Color();
}

void StopwatchColorResponse::OnEnabled() {
    Stopwatch* watch = _watch.Get();
    if (!watch) return;
    _subscription = watch->OnUpdated().Add([this](int shown) { Updated(shown); }, this);
    _subscribed = watch;
}

void StopwatchColorResponse::OnDisabled() {
    // SetWatch may have replaced _watch since, so the subscription is removed from the watch that
    // issued it.
    if (Stopwatch* watch = _subscribed.Get()) watch->OnUpdated().Remove(_subscription);
    _subscription = {};
    _subscribed = nullptr;
}

void StopwatchColorResponse::Updated(int shown) {
    // With _redAt at 5, 6 keeps the starting colour and 5 switches; a restart at 10 restores it.
    if (ITextLabel* text = _text.Get()) text->SetColor(shown > _redAt ? _starting : _color);
}

} // namespace Morvane
