#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <memory>

namespace Morvane {

class DamagedMaterialResponse;
class MonsterEncounter;

// During an encounter's start delay, flashes a monster that is not yet unlocked: darkened (black)
// or brightened, fading back to its own colour over exactly the delay.
class DelayMaterialResponse : public Engine::Component {
public:
    // --- editor data; the encounter defaults to the one on this object or its parents, the flash
    // to the one on this object or below it.
    void SetEncounter(MonsterEncounter* encounter);
    void SetMaterialResponse(DamagedMaterialResponse* response);
    // Its Duration is rewritten to each delay.
    void SetSettings(std::shared_ptr<ColorAnimationSettings> settings) { _settings = std::move(settings); }
    void SetBlack(bool black) { _black = black; }

    void StartDelay(float delay);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Unsubscribe();

    Engine::Ref<MonsterEncounter> _encounter;
    Engine::Ref<DamagedMaterialResponse> _materialResponse;
    std::shared_ptr<ColorAnimationSettings> _settings;
    bool _black = true;

    Engine::Ref<MonsterEncounter> _subscribed;
    Engine::Subscription _subscription;
};

} // namespace Morvane
