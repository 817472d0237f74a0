#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class Activator;
class Pickable;

// Hides a pickable once it is picked up, through an activator (usually the pickable's own
// object, or only its visuals).
class OnPickupDisableResponse : public Engine::Component {
public:
    // --- editor data
    void SetPickable(Pickable* pickable);
    void SetActivator(Activator* activator);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Disable();

    Engine::Ref<Pickable> _pickable;
    Engine::Ref<Activator> _activator;
    Engine::Ref<Pickable> _listened;
    Engine::Subscription _subscription;
};

} // namespace Morvane
