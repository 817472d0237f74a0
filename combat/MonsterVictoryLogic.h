#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

class MonsterEncounter;

// What happens after the monster of an encounter is beaten; one kind sits beside each encounter.
// Called by the encounter once it has cleared the rider's Fighting flag; the logic stops the
// encounter and moves the rider on.
class MonsterVictoryLogic : public Engine::Component {
public:
    // The encounter; the MonsterEncounter on the same object when not set.
    void SetEncounter(MonsterEncounter* encounter);
    MonsterEncounter* Encounter() const { return _encounter.Get(); }

    virtual void Victory() = 0;

    void OnCreated() override;

private:
    Engine::Ref<MonsterEncounter> _encounter;
};

// The rider rides on.
class DefaultMonsterVictoryLogic : public MonsterVictoryLogic {
public:
    void Victory() override;
};

// The rider goes into the tap-road finale.
class TapMonsterVictoryLogic : public MonsterVictoryLogic {
public:
    void Victory() override;
};

} // namespace Morvane
