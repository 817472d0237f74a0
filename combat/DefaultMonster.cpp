/*
 * Runs a monster's fight from its appearance until it is defeated or stopped. Fight turns the
 * monster to the path, subscribes to its death and hands Begin to the delay timer. Begin raises
 * the started flag, which makes OnUpdate ask for the attack animation, and points the equipment at
 * the rider's target. A death arrives in Defeated, which calls the callback given to Fight; Stop
 * lowers the flag and drops the subscription and the pending delay. Scene parts are held as Refs
 * and tested at each use, so a monster without one skips that step.
 */
#include "combat/DefaultMonster.h"

#include "combat/Character.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/Equipment.h"
#include "combat/MonsterAnimator.h"
#include "combat/MonsterEncounter.h"
#include "flow/WaitTime.h"
#include "movement/CameraShake.h"
#include "movement/CameraShaker.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Smoothing.h"
#include "platform/render/ParticleSystem.h"
#include "ui/UIAnimation.h"

#include <glm/geometric.hpp>

namespace Morvane {

// Fills only what the setters left empty, so an animator or timer assigned before creation is
// kept.
void DefaultMonster::OnCreated() {
    Monster::OnCreated();
    if (!_animator) _animator = Object().GetComponent<MonsterAnimator>();
    if (!_waitTime) _waitTime = Object().GetComponent<WaitTime>();
}

// A monster without an encounter counts as an ordinary one, not as a presentation.
bool DefaultMonster::IsCPI() const {
    const MonsterEncounter* encounter = GetEncounter();
    return encounter && encounter->IsCPI;
}

// Outside presentation mode the appearance is left to Fight, which skips it in presentation mode,
// so the two never both play it.
void DefaultMonster::OnStart() {
    if (!IsCPI()) return;
    if (MonsterAnimator* animator = _animator.Get()) animator->Appear();
}

void DefaultMonster::OnUpdate() {
    // Repeated on each update, so an arrow or pop-up switched on after the start goes off again at
    // the next one.
    if (IsCPI()) {
        StopArrow();
        if (UIAnimation* popup = _polePopup.Get()) popup->Object().SetActive(false);
    }
    // The flag stays up until Stop; Defeated does not lower it itself.
    if (_started)
        if (MonsterAnimator* animator = _animator.Get()) animator->Attack();
}

void DefaultMonster::StopArrow() {
    if (Engine::ParticleSystem* arrow = _arrow.Get()) arrow->Stop();
}

void DefaultMonster::Fight(Character& character, float delay, Callback onDefeat) {
    const bool cpi = IsCPI();
    if (!cpi)
        if (MonsterAnimator* animator = _animator.Get()) animator->Appear();
    if (_appearShake)
        if (CameraShaker* shaker = CameraShaker::Instance()) shaker->Shake(*_appearShake);

    // Face the centre line of the path where the rider is.
    _character = character;
    const glm::vec3 riderPosition = character.Object().Position();
    const Mover* mover = character.GetMover();
    const glm::vec3 centre = mover ? mover->GetCenter(riderPosition) : riderPosition;
    // The check below compares a squared length, so 1e-8 stands for a distance of 0.0001 units.
    const glm::vec3 toCentre = centre - Object().Position();
    // A rider standing on the monster gives no direction; the monster keeps its facing then.
    if (glm::dot(toCentre, toCentre) > 1e-8f) Object().SetRotation(Engine::LookRotation(toCentre));

    if (!cpi) {
        StopArrow();
        if (UIAnimation* popup = _polePopup.Get()) {
            // Reset before Show because the callback may run inside it; the check after Show then
            // speaks of this pop-up and not of one from an earlier fight.
            _poleShown = false;
            popup->Show([self = Engine::Ref<DefaultMonster>(this)] {
                if (DefaultMonster* monster = self.Get()) {
                    monster->_poleShown = true;
                    monster->DisappearPole();
                }
            });
            // A pop-up that finishes at once may show its object after calling back; the pole
            // still goes.
            if (_poleShown) DisappearPole();
        }
    }

    // A fight begun again (after a revive) must not add a second death handler.
    Unsubscribe();
    if (Death* death = GetDeath()) {
        // Remembered so that Unsubscribe removes the handler from the very object it was added to.
        _subscribedDeath = death;
        _deathSubscription = death->OnDeath().Add([this] { Defeated(); }, this);
    }
    // Stored before the timer is started, since without a timer the fight begins inside this call.
    _onDefeat = std::move(onDefeat);

    // Holds a Ref instead of the bare pointer, so a delay that outlives the monster ends in
    // nothing.
    const auto begin = [self = Engine::Ref<DefaultMonster>(this)] {
        if (DefaultMonster* monster = self.Get()) monster->Begin();
    };
    // Without a timer the delay is ignored and the fight begins at once.
    if (WaitTime* wait = _waitTime.Get())
        wait->Begin(delay, begin);
    else
        begin();
}

void DefaultMonster::Begin() {
    _started = true;
    if (Damageable* damageable = GetDamageable()) damageable->Fighting = true;
    // The rider is looked up again because the delay lies between Fight and here; if it is gone,
    // the flags are set but the equipment is not started.
    Character* character = _character.Get();
    if (Equipment* equipment = GetEquipment(); equipment && character) equipment->Begin(character->Target());
}

void DefaultMonster::Stop() {
    _started = false;
    if (Damageable* damageable = GetDamageable()) damageable->Fighting = false;
    Unsubscribe();
    // A monster stopped during its start delay must not begin shooting afterwards.
    if (WaitTime* wait = _waitTime.Get()) wait->Stop();
    if (Equipment* equipment = GetEquipment()) equipment->Stop();
}

// Clears what it removed, so calling it twice, or before the first fight, does nothing.
void DefaultMonster::Unsubscribe() {
    if (Death* death = _subscribedDeath.Get()) death->OnDeath().Remove(_deathSubscription);
    _subscribedDeath = nullptr;
    _deathSubscription = {};
}

// The callback runs before the death animation and the explosion, so they play after whatever it
// does to this monster.
void DefaultMonster::Defeated() {
    if (_onDefeat) {
        // Copied first: the callback may stop this monster or begin a new fight.
        Callback onDefeat = _onDefeat;
        onDefeat();
    }
    if (MonsterAnimator* animator = _animator.Get()) animator->Die();
    if (Engine::ParticleSystem* explosion = _explosion.Get()) explosion->Play();
}

void DefaultMonster::DisappearPole() {
    if (UIAnimation* popup = _polePopup.Get()) popup->Object().SetActive(false);
}

// One look excludes the other: unlocked shows the old pole and hides the new one, locked does the
// reverse.
void DefaultMonster::UpdatePole(bool unlocked) {
    if (Engine::SceneObject* pole = _oldPole.Get()) pole->SetActive(unlocked);
    if (Engine::SceneObject* pole = _newPole.Get()) pole->SetActive(!unlocked);
}

void DefaultMonster::AttackMelee() {
    if (MonsterAnimator* animator = _animator.Get()) animator->AttackMelee();
}

void DefaultMonster::TakeDamage() {
    if (MonsterAnimator* animator = _animator.Get()) animator->TakeDamage();
}

void DefaultMonster::SetAnimator(MonsterAnimator* animator) {
    _animator = animator;
}

void DefaultMonster::SetWaitTime(WaitTime* waitTime) {
    _waitTime = waitTime;
}

void DefaultMonster::SetArrow(Engine::ParticleSystem* arrow) {
    _arrow = arrow;
}

void DefaultMonster::SetExplosion(Engine::ParticleSystem* explosion) {
    _explosion = explosion;
}

void DefaultMonster::SetPolePopup(UIAnimation* popup) {
    _polePopup = popup;
}

void DefaultMonster::SetOldPole(Engine::SceneObject* pole) {
    _oldPole = pole;
}

void DefaultMonster::SetNewPole(Engine::SceneObject* pole) {
    _newPole = pole;
}

} // namespace Morvane
