#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Detonator;
class Explodable;

// An explosive the detonator can set off: it is in the detonator's register while enabled.
class Detonatable : public Engine::Component {
public:
    // --- editor data
    // Its explosive part; the one on the same object when not set.
    void SetExplodable(Explodable* explodable);
    Explodable* GetExplodable() const { return _explodable.Get(); }

    // Explodes, then leaves the register.
    void Detonate();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Leave();

    Engine::Ref<Explodable> _explodable;
    Engine::Ref<Detonator> _detonator; // the register joined, if any
};

} // namespace Morvane
