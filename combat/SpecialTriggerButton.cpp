/*
 * Polls one key every update and, on the press, starts the encounter on the same object with the
 * roster's current fighter. A missing encounter, roster, entry or character makes the press do
 * nothing.
 */
#include "combat/SpecialTriggerButton.h"

#include "combat/Characters.h"
#include "combat/MonsterEncounter.h"
#include "combat/Switchable.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void SpecialTriggerButton::OnUpdate() {
    if (_key == Engine::Key::None || !GetInput().GetKeyDown(_key)) return;
    MonsterEncounter* encounter = Object().GetComponent<MonsterEncounter>();
    const Characters* roster = Characters::Instance();
    Switchable* current = roster ? roster->Current() : nullptr;
    Character* fighter = current ? current->GetCharacter() : nullptr;
    if (encounter && fighter) encounter->Begin(*fighter);
}

} // namespace Morvane
