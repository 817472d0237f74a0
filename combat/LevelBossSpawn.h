#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

class DefaultMonster;
class MonsterEncounter;

// The boss of a level, on the boss object of the level instance. The level instance remembers the
// first one below it, and a generated slot whose holder carries one is never cleared or filled.
// Its position and forward place the rider for the duel; Launch throws the boss by force.
class LevelBossSpawn : public Engine::Component {
public:
    static constexpr float LAUNCH_MASS = 30.0f;
    static constexpr float LAUNCH_FORCE = 45000.0f;

    // The boss monster and its encounter: on the same object, else the encounter's enemy or the
    // first ones below it. Looked up when created and again while missing.
    DefaultMonster* GetMonster() const;
    MonsterEncounter* GetEncounter() const;
    void SetMonster(DefaultMonster* monster);
    void SetEncounter(MonsterEncounter* encounter);

    // Throws the boss backwards and up: with a ragdoll below it, the ragdoll goes to physics, a
    // monster follower below it follows the boss and the first limb takes the force; without one,
    // the boss's own body is made a falling body of mass 30 and its animation controller stops.
    void Launch();

    void OnCreated() override;

private:
    void Find() const;

    mutable Engine::Ref<DefaultMonster> _monster;
    mutable Engine::Ref<MonsterEncounter> _encounter;
};

} // namespace Morvane
