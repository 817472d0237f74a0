#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace Morvane {

template <typename T> class UI_Currency;

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as balances and labels
// round a counting value.
inline double RoundToEven(double value) {
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

// A currency: one balance, clamped on every change to 0..Limit (with a limit) or 0..2^31-1, and
// kept in stored settings under its own key (Path) with the balance at the end of the last
// animated increase under Path + "Previous". Saving is explicit (Save); Load discards whatever was
// not saved. Operations whose names end in AndInvoke raise OnUpdated with the currency; listeners
// run inside the call and see the new balance. T is the concrete currency.
template <typename T> class CurrencyBase : public SingletonBase<T> {
public:
    int Currency() const { return _currency; }
    int PreviousCurrency() const { return _previousCurrency; }
    const std::string& Path() const { return _path; }
    const std::string& PreviousPath() const { return _previousPath; }
    int Limit() const { return _maxLimit; }
    // The label that shows this currency (editor data), or none.
    UI_Currency<T>* CurrencyUI() const { return _currencyUI.Get(); }

    // --- editor data
    // With a limit the balance is capped at maxLimit (3 by default).
    void SetLimit(bool limit, int maxLimit = 3) {
        _limit = limit;
        _maxLimit = maxLimit;
    }
    void SetCurrencyUI(UI_Currency<T>* ui) { _currencyUI = ui; }

    Engine::Event<T&>& OnUpdated() { return _onUpdated; }

    // Takes the amount wide so that sums clamp instead of overflowing.
    void Set(std::int64_t amount) {
        const std::int64_t top = _limit ? _maxLimit : std::numeric_limits<std::int32_t>::max();
        _previousCurrency = _currency;
        _currency = static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::max<std::int64_t>(top, 0)));
    }
    void SetPrevious(int amount) { _previousCurrency = amount; }
    void SetAndInvoke(std::int64_t amount) {
        Set(amount);
        _onUpdated.Raise(static_cast<T&>(*this));
    }
    void Increase(int amount) { Set(std::int64_t{_currency} + amount); }
    void IncreaseAndInvoke(int amount) { SetAndInvoke(std::int64_t{_currency} + amount); }
    void Decrease(int amount) { Set(std::int64_t{_currency} - amount); }
    void DecreaseAndInvoke(int amount) { SetAndInvoke(std::int64_t{_currency} - amount); }

    // Counts the balance up (or down) by `amount` over `duration` seconds of game time, one
    // SetAndInvoke per frame with the rounded value, at an even pace; ends on exactly the target, then
    // saves the balance, stores it as the previous balance and calls onOver. Returns at once; the
    // first step comes on the next frame. Stops without saving if the currency's object goes away.
    void AnimateIncreaseAndInvoke(int amount, float duration, std::function<void()> onOver = {}) {
        this->StartRoutine(Animate(_currency, std::int64_t{_currency} + amount, duration, std::move(onOver)));
    }

    // Balance from the stored key (0 when absent, clamped), previous balance from the previous key,
    // then OnUpdated.
    void Load() {
        const int amount = this->Settings().GetInt(_path, 0);
        _currency = this->Settings().GetInt(_previousPath, 0);
        SetAndInvoke(amount);
    }
    void Save() { this->Settings().SetInt(_path, _currency); }

    void OnCreated() override {
        SingletonBase<T>::OnCreated();
        if (this->IsDuplicate()) return;
        _path = GetPersistencePath();
        _previousPath = _path + "Previous";
        Load();
    }

protected:
    virtual std::string GetPersistencePath() const = 0;

private:
    Engine::Routine Animate(std::int64_t from, std::int64_t to, float duration,
                            std::function<void()> onOver) {
        // Linear, as the engine's tweens are by default, but counted in doubles rather than on a
        // float tween: every balance is exact there, where a float would skip gems above 2^24.
        double elapsed = 0.0;
        for (;;) {
            co_await Engine::NextFrame();
            elapsed += this->DeltaTime();
            const double t = duration > 0.0f ? std::min(elapsed / duration, 1.0) : 1.0;
            if (t >= 1.0) break;
            SetAndInvoke(static_cast<std::int64_t>(RoundToEven(from + (to - from) * t)));
        }
        SetAndInvoke(to);
        Save();
        this->Settings().SetInt(_previousPath, _currency);
        if (onOver) onOver();
    }

    Engine::Ref<UI_Currency<T>> _currencyUI;
    bool _limit = false;
    int _maxLimit = 3;
    int _currency = 0;
    int _previousCurrency = 0;
    Engine::Event<T&> _onUpdated;
    std::string _path;
    std::string _previousPath;
};

} // namespace Morvane
