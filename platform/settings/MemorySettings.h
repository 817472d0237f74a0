#pragma once
#include "platform/settings/SettingsStore.h"

namespace Engine {

// Settings that live only as long as the process: for `--save :memory:` runs and tests.
class MemorySettings final : public SettingsStore {
public:
    MemorySettings() = default;
    ~MemorySettings() override;

protected:
    bool Commit(bool clearAll, std::span<const Change> changes) override;
};

} // namespace Engine
