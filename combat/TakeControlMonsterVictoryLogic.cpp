/*
 * Plays out a won encounter in timed steps, which all go through After and share one WaitTime.
 * Victory stops the encounter and picks a path: Run and then Trigger for the jump, or Capture
 * alone. Each step looks the encounter up again, because it may be gone once the wait is over. The
 * jump ends by putting a new fighter in the roster, the capture by raising a shared event and
 * sending the same rider on.
 */
#include "combat/TakeControlMonsterVictoryLogic.h"

#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/Equipment.h"
#include "combat/Monster.h"
#include "combat/MonsterEncounter.h"
#include "combat/MountLeap.h"
#include "combat/Switchable.h"
#include "flow/Debugger.h"
#include "flow/ObjectPools.h"
#include "flow/WaitTime.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace Morvane {

TakeControlMonsterVictoryLogic::CapturedEvent& TakeControlMonsterVictoryLogic::OnCaptured() {
    // Built on the first call, so a listener can subscribe before any logic object exists.
    static CapturedEvent event;
    return event;
}

void TakeControlMonsterVictoryLogic::SetWait(WaitTime* wait) {
    _wait = wait;
}
void TakeControlMonsterVictoryLogic::SetCapturePoint(Engine::SceneObject* point) {
    _capturePoint = point;
}
void TakeControlMonsterVictoryLogic::SetSmoke(Engine::ParticleSystem* smoke) {
    _smoke = smoke;
}

void TakeControlMonsterVictoryLogic::OnCreated() {
    MonsterVictoryLogic::OnCreated();
    // A delay set beforehand wins over the one found on this object.
    if (!_wait) _wait = Object().GetComponent<WaitTime>();
}

namespace {
// Runs `step` on the logic after `seconds` through its delay (at once without one, or for 0 or
// less), reaching the logic through a handle so a level rebuilt meanwhile leaves it harmless.
void After(WaitTime* wait, float seconds, TakeControlMonsterVictoryLogic& logic,
           void (TakeControlMonsterVictoryLogic::*step)()) {
    const auto call = [self = Engine::Ref<TakeControlMonsterVictoryLogic>(&logic), step] {
        if (TakeControlMonsterVictoryLogic* target = self.Get()) (target->*step)();
    };
    if (wait)
        wait->Begin(seconds, call);
    else
        call();
}
} // namespace

void TakeControlMonsterVictoryLogic::Victory() {
    MonsterEncounter* encounter = Encounter();
    if (!encounter) return;
    encounter->Stop();
    if (Monster* enemy = encounter->Enemy()) enemy->Stop();
    Character* character = encounter->GetCharacter();
    if (_default) {
        if (character) character->Idle();
        // With the default timings Run comes 0.35 s after the win and Trigger 1.5 s later, so the
        // swap happens at about 1.85 s.
        After(_wait.Get(), RUN_DELAY, *this, &TakeControlMonsterVictoryLogic::Run);
        return;
    }
    if (character && _captureBullet)
        if (Equipment* equipment = character->GetEquipment()) equipment->FireSpecific(*_captureBullet);
    // With a wait of 0 Capture runs at once and moves the rider on, so there is no pause to idle
    // through.
    if (_notDefaultWait > 0.0f && character) character->Idle();
    After(_wait.Get(), _notDefaultWait, *this, &TakeControlMonsterVictoryLogic::Capture);
}

void TakeControlMonsterVictoryLogic::Run() {
    const MonsterEncounter* encounter = Encounter();
    if (Character* character = encounter ? encounter->GetCharacter() : nullptr) {
        character->JumpAnimation();
        // The rider leaps onto the monster over the wait, landing as the monster becomes its mount.
        const Monster* enemy = encounter->Enemy();
        if (Engine::SceneObject* body = character->Object().Find("Body"); body && enemy) {
            MountLeap* leap = Object().GetComponent<MountLeap>();
            if (!leap) leap = &Object().AddComponent<MountLeap>();
            // The body's offset from the rider's origin is carried over to the monster, so the
            // leap ends at the same height above it: a body at 1.2 over a rider at 0 lands at 4.2
            // on a monster at 3.
            const glm::vec3 lift = body->Position() - character->Object().Position();
            leap->Begin(*body, enemy->Object().Position() + lift, _waitAmount);
        }
    }
    // Scheduled even when there was no character or body to animate, so the swap does not depend
    // on the leap.
    After(_wait.Get(), _waitAmount, *this, &TakeControlMonsterVictoryLogic::Trigger);
}

void TakeControlMonsterVictoryLogic::Trigger() {
    MonsterEncounter* encounter = Encounter();
    if (!encounter) return;
    // The leap ends before the fighters change places, and also on the path below where no swap
    // happens.
    if (MountLeap* leap = Object().GetComponent<MountLeap>()) leap->End();
    encounter->Hide();
    Characters* roster = Characters::Instance();
    if (!_switchToPrefab || !roster) {
        // The rider would idle for ever: let it ride on instead.
        Debugger::Logger<WarningLogger>().Log(
            "Take Control Victory Without A Rideable Template Or Roster. Must Fix.", &Object());
        if (Character* character = encounter->GetCharacter()) character->Move();
        return;
    }
    Switchable* rideable = ObjectPools::Of(GetScene()).Take<Switchable>(*_switchToPrefab);
    if (!rideable) return;
    const Monster* enemy = encounter->Enemy();
    // Without an enemy the new fighter appears where this object stands.
    const glm::vec3 position = enemy ? enemy->Object().Position() : Object().Position();
    roster->Set(*rideable, position, true, true);
}

void TakeControlMonsterVictoryLogic::Capture() {
    const Engine::SceneObject* point = _capturePoint.Get();
    const MonsterEncounter* encounter = Encounter();
    const OnDeathUnlockableResponse* response = encounter ? encounter->Response() : nullptr;
    // Stands in for the unlockable when the encounter has no response; being static, it is one
    // shared null pointer for all captures.
    static const std::shared_ptr<Unlockable> none;
    OnCaptured().Raise(_type, point ? point->Position() : Object().Position(),
                       response ? response->GetUnlockable() : none);
    if (Character* character = encounter ? encounter->GetCharacter() : nullptr) character->Move();
}

} // namespace Morvane
