/*
 * Subscribes at creation to the value set by then, and hands differing amounts to the gem
 * currency.
 */
#include "economy/CurrencyGemsProxy.h"

#include "economy/CurrencyGems.h"

namespace Morvane {

void CurrencyGemsProxy::OnCreated() {
    Engine::ObservableValue<int>* gems = _gemsValue.Get();
    if (!gems) return;
    _subscription = gems->OnValueChanged().Add([this](int value) { OnValueChanged(value); }, this);
    // Kept apart from _gemsValue, which SetGems may change later: the removal must reach the
    // object that holds the subscription.
    _subscribedTo = gems;
}

void CurrencyGemsProxy::OnDestroyed() {
    if (Engine::ObservableValue<int>* gems = _subscribedTo.Get())
        gems->OnValueChanged().Remove(_subscription);
}

void CurrencyGemsProxy::OnValueChanged(int value) {
    CurrencyGems* currency = CurrencyGems::Instance();
    if (!currency || value == currency->Currency()) return;
    currency->SetAndInvoke(value);
}

} // namespace Morvane
