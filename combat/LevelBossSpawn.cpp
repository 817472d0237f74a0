/*
 * Finds the boss monster and its encounter and, on Launch, throws the boss with one push. Find
 * fills both handles when the component is created, and the getters run it again while their
 * handle is empty, which is why it is const and the handles are mutable. Launch takes its monster
 * through the same getter, picks one physics body and puts the force on it; with no monster or no
 * body it logs a warning and pushes nothing.
 */
#include "combat/LevelBossSpawn.h"

#include "combat/DefaultMonster.h"
#include "combat/MonsterAnimator.h"
#include "combat/MonsterEncounter.h"
#include "flow/Debugger.h"
#include "movement/FollowMonster.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

namespace Morvane {

void LevelBossSpawn::OnCreated() {
    Find();
    // No detector meets the boss, so nothing would show the look its encounter hides until met:
    // the boss stands in view at the end of the road from the start, for the duel and the throw.
    if (MonsterEncounter* encounter = _encounter.Get()) encounter->Show();
}

// The encounter is looked up before the monster, because its enemy is the second place the monster
// is sought. A handle already set is kept, so SetMonster and SetEncounter win over the search.
void LevelBossSpawn::Find() const {
    const Engine::SceneObject& object = Object();
    if (!_encounter) _encounter = object.GetComponent<MonsterEncounter>();
    if (!_encounter) _encounter = object.GetComponentInChildren<MonsterEncounter>(true);
    if (!_monster) _monster = object.GetComponent<DefaultMonster>();
    // An enemy of another Monster type casts to null, and the search goes on below the boss
    // object.
    if (!_monster)
        if (const MonsterEncounter* encounter = _encounter.Get())
            _monster = dynamic_cast<DefaultMonster*>(encounter->Enemy());
    if (!_monster) _monster = object.GetComponentInChildren<DefaultMonster>(true);
}

DefaultMonster* LevelBossSpawn::GetMonster() const {
    if (!_monster) Find();
    return _monster.Get();
}

MonsterEncounter* LevelBossSpawn::GetEncounter() const {
    if (!_encounter) Find();
    return _encounter.Get();
}

void LevelBossSpawn::SetMonster(DefaultMonster* monster) {
    _monster = monster;
}

void LevelBossSpawn::SetEncounter(MonsterEncounter* encounter) {
    _encounter = encounter;
}

void LevelBossSpawn::Launch() {
    DefaultMonster* monster = GetMonster();
    if (!monster) {
        Debugger::Logger<WarningLogger>().Log("The boss spawn has no boss monster to launch. Must Fix.",
                                              &Object());
        return;
    }
    Engine::SceneObject& boss = monster->Object();
    const glm::vec3 f = boss.Forward();
    Engine::Rigidbody* body = nullptr;
    if (Engine::Ragdoll* ragdoll = boss.GetComponentInChildren<Engine::Ragdoll>(true)) {
        ragdoll->Enable();
        if (FollowMonster* follower = boss.GetComponentInChildren<FollowMonster>(true))
            follower->Follow(*monster);
        body = ragdoll->FirstBody();
    } else {
        body = boss.GetComponent<Engine::Rigidbody>();
        // A kinematic body does not react to forces, so it is made dynamic before the push.
        if (body) {
            body->SetMass(LAUNCH_MASS);
            body->SetKinematic(false);
            body->SetUseGravity(true);
        }
        Engine::Animator* animator = monster->GetAnimator() ? monster->GetAnimator()->GetAnimator() : nullptr;
        if (!animator) animator = boss.GetComponent<Engine::Animator>();
        if (animator) animator->SetEnabled(false);
    }
    if (!body) {
        Debugger::Logger<WarningLogger>().Log("The boss has no physics body to launch. Must Fix.", &boss);
        return;
    }
    // Against the facing, plus 0.5 upward: a forward of (0, 0, 1) gives (0, 0.5, -1) * 45000 = (0,
    // 22500, -45000).
    body->AddForce(glm::vec3(-f.x, 0.5f - f.y, -f.z) * LAUNCH_FORCE);
}

} // namespace Morvane
