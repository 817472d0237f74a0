#pragma once
#include "economy/CurrencyBase.h"
#include "flow/ITextLabel.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "ui/UI_NumberLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace Morvane {

// Shows a currency's balance in a text label: the prefix (default "x") followed by the balance,
// so 250 gems read "x250". Follows the currency's OnUpdated while enabled. Without a text label it
// updates nothing.
template <typename T> class UI_Currency : public UI_NumberLabel {
public:
    // --- editor data
    void SetCurrency(CurrencyBase<T>* currency) { _currency = currency; }
    void SetText(ITextLabel* text) { _text = text; }
    void SetTextAtStart(std::string prefix) { _textAtStart = std::move(prefix); }
    // A rise of the balance counts up over `_duration` seconds along `_curve` when `countUp` is on
    // (the HUD's counters); falls and the first showing are at once.
    float _duration = 1.0f;
    AnimationCurve _curve;
    bool countUp = false;

    void OnEnabled() override {
        CurrencyBase<T>* currency = _currency.Get();
        if (!currency) return;
        UpdateLabel(*currency);
        _subscription = currency->OnUpdated().Add([this](T& updated) { UpdateLabel(updated); }, this);
        _subscribedTo = currency;
    }
    void OnDisabled() override {
        if (CurrencyBase<T>* currency = _subscribedTo.Get()) currency->OnUpdated().Remove(_subscription);
        _subscription = {};
        _subscribedTo = nullptr;
    }

    // Gems on their way to this counter (flying icons, a burst of particles): the balance already
    // holds them, the counter shows them only as they land, so what is counted is what flew.
    void Hold(int amount) {
        if (amount <= 0) return;
        _held += amount;
        Refresh();
    }
    void Land(int amount) {
        if (amount <= 0) return;
        _held -= std::min(amount, _held);
        Refresh();
    }
    int Held() const { return _held; }
    // The number the counter shows (or is counting up to).
    int Target() const {
        const CurrencyBase<T>* currency = _currency.Get();
        const std::int64_t balance = currency ? std::int64_t{currency->Currency()} : 0;
        return static_cast<int>(std::max<std::int64_t>(balance - _held, 0));
    }

    virtual void UpdateLabel(CurrencyBase<T>& currency) {
        const float to =
            static_cast<float>(std::max<std::int64_t>(std::int64_t{currency.Currency()} - _held, 0));
        if (countUp && _hasShown && to > _lastShown && _duration > 0.0f && Object().ActiveInHierarchy()) {
            AnimateLabel(_lastShown, to, _duration, _curve);
            return;
        }
        TryStop();
        SetLabel(to);
    }

protected:
    void Refresh() {
        if (CurrencyBase<T>* currency = _currency.Get(); currency && Object().ActiveInHierarchy())
            UpdateLabel(*currency);
    }
    void UpdateLabelRound(float updatedAmount) override {
        _lastShown = updatedAmount;
        _hasShown = true;
        ITextLabel* text = _text.Get();
        if (!text) return;
        // The buffer keeps its capacity, so counting labels do not allocate every frame.
        _shown.assign(_textAtStart);
        const double rounded = RoundToEven(updatedAmount);
        // Balances are whole 32-bit numbers; anything else a caller passes shows as 0.
        const std::int64_t whole = std::fabs(rounded) <= 4.0e18 ? static_cast<std::int64_t>(rounded) : 0;
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, whole);
        _shown.append(digits, written.ptr);
        text->SetText(_shown);
    }

private:
    Engine::Ref<CurrencyBase<T>> _currency;
    Engine::Ref<ITextLabel> _text;
    std::string _textAtStart = "x";
    Engine::Ref<CurrencyBase<T>> _subscribedTo;
    Engine::Subscription _subscription;
    std::string _shown;
    float _lastShown = 0.0f;
    bool _hasShown = false;
    int _held = 0;
};

} // namespace Morvane
