/*
 * Subscribes to the gem currency at start and keeps a handle to it, through which the subscription
 * is removed on destruction.
 */
#include "economy/CurrencyGemsListener.h"

namespace Morvane {

void CurrencyGemsListener::OnStart() {
    CurrencyGems* gems = CurrencyGems::Instance();
    if (!gems) return;
    _gems = gems;
    _subscription = gems->OnUpdated().Add([this](CurrencyGems& updated) { OnGemsUpdated(updated); }, this);
    // The event tells only of later changes, so the present balance is relayed by hand.
    OnGemsUpdated(*gems);
}

void CurrencyGemsListener::OnDestroyed() {
    if (CurrencyGems* gems = _gems.Get()) gems->OnUpdated().Remove(_subscription);
}

} // namespace Morvane
