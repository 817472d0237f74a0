#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Engine {
class Collider;
}

namespace Morvane {

class Pickable;

// A trigger volume that pulls the pickables inside it towards its own object once the main phase
// has begun (or at once when it is switched on while the main phase is current). Before that it
// only remembers which pickables are inside; after it, a pickable that enters is pulled at once.
class PickableMagnet : public Engine::Component {
public:
    bool Began() const { return _began; }
    // The pickables inside the volume now, in the order they entered.
    const std::vector<Engine::Ref<Pickable>>& Pickables() const { return _pickables; }

    // The main phase has begun: pull everything inside.
    void Begin();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    // Room for the pickables a magnet holds at once, so entering ones take nothing from the heap.
    static constexpr std::size_t kReserved = 64;
    bool _began = false;
    std::vector<Engine::Ref<Pickable>> _pickables;
    Engine::Subscription _beginSubscription;
};

} // namespace Morvane
