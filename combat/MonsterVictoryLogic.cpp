/*
 * Ends a won fight in one of two ways that share a start: without an encounter nothing happens,
 * otherwise the encounter is stopped before anything else.
 */
#include "combat/MonsterVictoryLogic.h"

#include "combat/Character.h"
#include "combat/Monster.h"
#include "combat/MonsterEncounter.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void MonsterVictoryLogic::SetEncounter(MonsterEncounter* encounter) {
    _encounter = encounter;
}

void MonsterVictoryLogic::OnCreated() {
    if (!_encounter) _encounter = Object().GetComponent<MonsterEncounter>();
}

void DefaultMonsterVictoryLogic::Victory() {
    MonsterEncounter* encounter = Encounter();
    if (!encounter) return;
    encounter->Stop();
    // Here the rider is moved on before the shared victory event is raised; the tap kind raises
    // the event first and changes the rider afterwards.
    if (Character* character = encounter->GetCharacter()) character->Move();
    encounter->InvokeVictory();
    if (Monster* enemy = encounter->Enemy()) enemy->Stop();
}

void TapMonsterVictoryLogic::Victory() {
    MonsterEncounter* encounter = Encounter();
    if (!encounter) return;
    encounter->Stop();
    encounter->InvokeVictory();
    if (Character* character = encounter->GetCharacter()) character->Tap();
}

} // namespace Morvane
