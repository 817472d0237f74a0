/*
 * Ties a chest's two events to the gem burst it inherits: the unlock event hands over the amount
 * with Carry, and the later display event starts the burst with Play. Both subscriptions are made
 * and dropped together, following the component's enabled state.
 */
#include "economy/UI_GemRewardParticleResponse.h"

#include "economy/Rewards.h"
#include "economy/UI_GemParticles.h"
#include "economy/UI_GemReward.h"

namespace Morvane {

void UI_GemRewardParticleResponse::SetReward(UI_GemReward* reward) {
    // Must come before _reward changes, because Unsubscribe removes the listeners from whichever
    // chest _reward names.
    Unsubscribe();
    _reward = reward;
    if (Object().ActiveInHierarchy() && Enabled()) Subscribe();
}

void UI_GemRewardParticleResponse::OnEnabled() {
    if (UI_GemParticles* particles = Particles()) particles->Clear();
    Subscribe();
}

void UI_GemRewardParticleResponse::OnDisabled() {
    Unsubscribe();
    GemAttraction::OnDisabled();
}

void UI_GemRewardParticleResponse::Subscribe() {
    UI_GemReward* reward = _reward.Get();
    // Both SetReward and OnEnabled lead here; the check keeps one tap from carrying the gems
    // twice.
    if (!reward || _unlocked) return;
    _unlocked = reward->OnUnlocked().Add(
        [this] {
            // The chest has just paid its gems: they reach the counter with the burst.
            const UI_GemReward* chest = _reward.Get();
            if (chest) Carry(chest->Amount());
        },
        this);
    _displayed = reward->OnRewardDisplayed().Add([this] { Play(_waitAmount); }, this);
}

void UI_GemRewardParticleResponse::Unsubscribe() {
    if (UI_GemReward* reward = _reward.Get()) {
        if (_unlocked) reward->OnUnlocked().Remove(_unlocked);
        if (_displayed) reward->OnRewardDisplayed().Remove(_displayed);
    }
    _unlocked = {};
    _displayed = {};
}

} // namespace Morvane
