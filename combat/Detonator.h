#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Morvane {

class Detonatable;

// The register of explosives that can be set off together. Detonatables join it while enabled;
// Detonate sets every one of them off, and each leaves the register as it goes.
class Detonator : public SingletonBase<Detonator> {
public:
    const std::vector<Engine::Ref<Detonatable>>& Detonatables() const { return _detonatables; }

    // Ignores one already listed; raises OnUpdated only on a change.
    void Add(Detonatable& detonatable);
    // Ignores one not listed; raises OnUpdated only on a change.
    void Remove(Detonatable& detonatable);
    // Sets off every listed explosive, from the last listed to the first. The register ends empty.
    void Detonate();

    // After every change of the register.
    Engine::Event<Detonator&>& OnUpdated() { return _onUpdated; }

private:
    std::vector<Engine::Ref<Detonatable>> _detonatables;
    Engine::Event<Detonator&> _onUpdated;
};

} // namespace Morvane
