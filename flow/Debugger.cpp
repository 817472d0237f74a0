/*
 * Holds the one logger cache, built on the first call.
 */
#include "flow/Debugger.h"

namespace Morvane {

DictionaryTypeCacheWithFactory<ILogger>& Debugger::Cache() {
    static DictionaryTypeCacheWithFactory<ILogger> cache;
    return cache;
}

} // namespace Morvane
