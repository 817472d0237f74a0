#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Destroyable;

// What a blast does to the thing it sits on.
class ExplosionEffectable : public Engine::Component {
public:
    virtual void Effect() = 0;
};

// A blast destroys the thing.
class ExplosionEffectableDestroyable : public ExplosionEffectable {
public:
    // --- editor data
    // The one on the same object when not set.
    void SetDestroyable(Destroyable* destroyable);

    void Effect() override;

    void OnCreated() override;

private:
    Engine::Ref<Destroyable> _destroyable;
};

} // namespace Morvane
