/*
 * Ends a boss encounter in two steps: Victory stops it, announces the win and idles the rider,
 * then ActivateVictory starts the celebration after a delay, or at once without a WaitTime.
 */
#include "combat/BossMonsterVictoryLogic.h"

#include "combat/Character.h"
#include "combat/MonsterEncounter.h"
#include "flow/WaitTime.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void BossMonsterVictoryLogic::SetWait(WaitTime* wait) {
    _wait = wait;
}

void BossMonsterVictoryLogic::OnCreated() {
    MonsterVictoryLogic::OnCreated();
    if (!_wait) _wait = Object().GetComponent<WaitTime>();
}

void BossMonsterVictoryLogic::Victory() {
    MonsterEncounter* encounter = Encounter();
    if (!encounter) return;
    encounter->Stop();
    encounter->InvokeVictory();
    if (Character* character = encounter->GetCharacter()) character->Idle();
    // Holds a handle instead of a bare this, because the component may be gone when the wait ends.
    const auto activate = [self = Engine::Ref<BossMonsterVictoryLogic>(this)] {
        if (BossMonsterVictoryLogic* logic = self.Get()) logic->ActivateVictory();
    };
    if (WaitTime* wait = _wait.Get())
        wait->Begin(_waitBeforeVictory, activate);
    else
        activate();
}

void BossMonsterVictoryLogic::ActivateVictory() {
    // Looked up again, since the encounter or its character may have changed during the wait.
    const MonsterEncounter* encounter = Encounter();
    if (Character* character = encounter ? encounter->GetCharacter() : nullptr)
        character->Victory(false, true);
}

} // namespace Morvane
