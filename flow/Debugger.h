#pragma once
#include "flow/DictionaryTypeCacheWithFactory.h"
#include "flow/Logger.h"

#include <type_traits>

namespace Morvane {

// Hands out the logger of the kind a caller asks for. Shipped builds hand out the one cached
// NullLogger for every kind, so trace and configuration messages reach no log; switching
// pass-through on (a debug setting, used by tests) hands out the cached logger of the asked kind.
class Debugger {
public:
    template <typename T> static ILogger& Logger() {
        static_assert(std::is_base_of_v<ILogger, T>, "ask for a logger kind");
        if (_passThrough) return Cache().Get<T>();
        return Cache().Get<NullLogger>();
    }

    static bool PassThrough() { return _passThrough; }
    static void SetPassThrough(bool on) { _passThrough = on; }

private:
    static DictionaryTypeCacheWithFactory<ILogger>& Cache();

    static inline bool _passThrough = false;
};

} // namespace Morvane
