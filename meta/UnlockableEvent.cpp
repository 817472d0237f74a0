/*
 * Ties a listener's subscription to its enabled state and remembers which event it joined, so it
 * leaves that one even after a swap.
 */
#include "meta/UnlockableEvent.h"

namespace Morvane {

void UnlockableEventListener::SetEvent(std::shared_ptr<UnlockableEvent> event) {
    // Read before OnDisabled clears it, so a subscribed listener moves over to the new event.
    const bool listening = static_cast<bool>(_subscribed);
    OnDisabled();
    _event = std::move(event);
    if (listening || (IsCreated() && IsActiveAndEnabled())) OnEnabled();
}

void UnlockableEventListener::OnEnabled() {
    if (_subscribed) return;
    if (!_event) return;
    _subscribed = _event;
    _subscription =
        _event->Subscribe([this](const std::shared_ptr<Unlockable>& value) { OnRaiseEvents(value); }, this);
}

void UnlockableEventListener::OnDisabled() {
    if (_subscribed) _subscribed->Unsubscribe(_subscription);
    _subscribed = nullptr;
}

} // namespace Morvane
