#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Morvane {

class MonsterEncounter;

// The "new monster" effect: plays when a fight with a monster not yet unlocked begins.
class NewMonsterParticleResponse : public Engine::Component {
public:
    // The encounter listened to; the MonsterEncounter on the same object when not set.
    void SetEncounter(MonsterEncounter* encounter);
    void SetParticle(Engine::ParticleSystem* particle);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<MonsterEncounter> _encounter;
    Engine::Ref<Engine::ParticleSystem> _particle;
    Engine::Ref<MonsterEncounter> _listened;
    Engine::Subscription _subscription;
};

} // namespace Morvane
