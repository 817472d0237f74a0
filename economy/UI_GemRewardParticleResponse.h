#pragma once
#include "economy/GemAttraction.h"
#include "platform/core/Event.h"

namespace Morvane {

class UI_GemReward;

// The burst of one chest: as the chest is opened its gems (paid at once) are carried, as it shows
// them open they burst out, and after `_waitAmount` seconds they are drawn into the room's gem
// counter.
class UI_GemRewardParticleResponse : public GemAttraction {
public:
    static constexpr float DEFAULT_WAIT = 0.5f;

    // --- editor data
    void SetReward(UI_GemReward* reward);
    float _waitAmount = DEFAULT_WAIT;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<UI_GemReward> _reward;
    Engine::Subscription _unlocked, _displayed;
};

} // namespace Morvane
