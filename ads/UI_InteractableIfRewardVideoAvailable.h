#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Ads {

// What a panel that depends on a video is greyed out through: a canvas group's interactable flag
// and its alpha. Implemented by components (a handle must be able to name it).
class IInteractableGroup {
public:
    virtual ~IInteractableGroup() = default;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// Greys out a panel while no rewarded video is available: not interactable and at half alpha,
// then whole again when one is. It follows the outside service's availability while enabled.
class UI_InteractableIfRewardVideoAvailable : public Engine::Component {
public:
    static constexpr float UNAVAILABLE_ALPHA = 0.5f;

    // --- editor data
    void SetGroup(IInteractableGroup* group) { _group = group; }
    Engine::Event<>& onTrue() { return _onTrue; }
    Engine::Event<>& onFalse() { return _onFalse; }
    Engine::Event<bool>& onChanged() { return _onChanged; }

    void SetInteractable(bool interactable);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<IInteractableGroup> _group; // a component: reads as none once it is gone
    Engine::Subscription _availability;
    Engine::Event<> _onTrue, _onFalse;
    Engine::Event<bool> _onChanged;
};

} // namespace Ads
