/*
 * Gives the shared currency logic a gem type and its storage key.
 */
#pragma once
#include "economy/CurrencyBase.h"

namespace Morvane {

// The gem balance.
class CurrencyGems : public CurrencyBase<CurrencyGems> {
public:
    // With another key, Load would no longer find balances saved under this one.
    static constexpr const char* PERSISTENCE_PATH = "/Gems.currency";

protected:
    std::string GetPersistencePath() const override { return PERSISTENCE_PATH; }
};

} // namespace Morvane
