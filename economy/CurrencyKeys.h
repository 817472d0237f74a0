#pragma once
#include "economy/CurrencyBase.h"

namespace Morvane {

// The key balance. With `_restart` set, every scene start resets it to 0 and saves that.
class CurrencyKeys : public CurrencyBase<CurrencyKeys> {
public:
    static constexpr const char* PERSISTENCE_PATH = "/Keys.currency";

    void SetRestart(bool restart) { _restart = restart; }

    void OnStart() override {
        if (IsDuplicate() || !_restart) return;
        SetAndInvoke(0);
        Save();
    }

protected:
    std::string GetPersistencePath() const override { return PERSISTENCE_PATH; }

private:
    bool _restart = false;
};

} // namespace Morvane
