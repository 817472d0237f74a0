#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Morvane {

// A currency: one balance, clamped on every change, kept in stored settings under its own key.
// Saving is explicit (Save); Load discards whatever was not saved. T is the concrete currency.
// The animated increase and the balance label come with the economy.
template <typename T> class CurrencyBase : public SingletonBase<T> {
public:
    int Currency() const { return _currency; }
    int PreviousCurrency() const { return _previousCurrency; }
    const std::string& Path() const { return _path; }
    const std::string& PreviousPath() const { return _previousPath; }
    int Limit() const { return _maxLimit; }

    // With a limit the balance is capped at it (3 by default).
    void SetLimit(bool limit, int maxLimit = 3) {
        _limit = limit;
        _maxLimit = maxLimit;
    }

    // Raised by the operations whose names end in AndInvoke, with the currency itself.
    Engine::Event<T&>& OnUpdated() { return _onUpdated; }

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
    // Sums are taken wide, so a large increase clamps instead of overflowing.
    void Increase(int amount) { Set(std::int64_t{_currency} + amount); }
    void IncreaseAndInvoke(int amount) { SetAndInvoke(std::int64_t{_currency} + amount); }
    void Decrease(int amount) { Set(std::int64_t{_currency} - amount); }
    void DecreaseAndInvoke(int amount) { SetAndInvoke(std::int64_t{_currency} - amount); }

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
    bool _limit = false;
    int _maxLimit = 3;
    int _currency = 0;
    int _previousCurrency = 0;
    Engine::Event<T&> _onUpdated;
    std::string _path;
    std::string _previousPath;
};

} // namespace Morvane
