#pragma once

namespace Morvane {

// A balance as a plain record.
struct CurrencyData {
    int Currency = 0;
    void Set(int currency) { Currency = currency; }
};

} // namespace Morvane
