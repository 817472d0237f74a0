#include "platform/settings/MemorySettings.h"

namespace Engine {

MemorySettings::~MemorySettings() = default;

// The cache is the whole store, so there is nothing to write.
bool MemorySettings::Commit(bool, std::span<const Change>) {
    return true;
}

} // namespace Engine
