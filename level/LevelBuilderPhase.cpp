/*
 * Builds the level when the phase begins: pooled objects go back, a new level instance is made and
 * initialised, a rider is placed on its path, and a short wait leads to the next phase. The order
 * matters, because SetCharacter reads the path from the instance Build has just stored. While the
 * phase is enabled, ride events change the remembered unlockable, but CallBegin replaces it when
 * both a level and a save are set. A failed build or placing only warns, and the hand-over still
 * follows.
 */
#include "level/LevelBuilderPhase.h"

#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "flow/Debugger.h"
#include "flow/FadeOutPhase.h"
#include "flow/Level.h"
#include "flow/LevelSequence.h"
#include "flow/ObjectPools.h"
#include "level/SideMinMax.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "meta/UnlockableTypes.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

#include <glm/gtc/quaternion.hpp>

namespace Morvane {

// An assigned Unlockables takes precedence over the singleton; the result may still be null, so
// callers check it.
Unlockables* LevelBuilderPhase::GetUnlockables() const {
    if (Unlockables* unlockables = _unlockables.Get()) return unlockables;
    return Unlockables::Instance();
}

void LevelBuilderPhase::Warn(const char* message) const {
    Debugger::Logger<WarningLogger>().Log(message, &Object());
}

void LevelBuilderPhase::OnCreated() {
    // A wait set beforehand wins, then one already on the object; a new one is added only when
    // both are missing.
    if (!_wait) _wait = Object().GetComponent<WaitTime>();
    if (!_wait) _wait = &Object().AddComponent<WaitTime>();
    if (Unlockables* unlockables = GetUnlockables()) unlockables->Load();
}

void LevelBuilderPhase::OnEnabled() {
    Unlockables* unlockables = GetUnlockables();
    if (!unlockables) return;
    // Remembered so that OnDisabled looks for the subscriptions on the object they were added to,
    // not on whatever the singleton is by then.
    _unlockables = unlockables;
    _onRide = unlockables->OnRide().Add(
        [this](const std::shared_ptr<Unlockable>& unlockable) { Set(unlockable); }, this);
    _onStopRiding = unlockables->OnStopRiding().Add([this] { Stop(); }, this);
}

void LevelBuilderPhase::OnDisabled() {
    if (Unlockables* unlockables = _unlockables.Get()) {
        unlockables->OnRide().Remove(_onRide);
        unlockables->OnStopRiding().Remove(_onStopRiding);
    }
    _onRide = {};
    _onStopRiding = {};
}

void LevelBuilderPhase::CallBegin() {
    // Bullets, sounds, effects and widgets go back to their pools; the current rider stays out.
    ObjectPools::Of(GetScene()).ReturnAllExcept<Switchable>();
    Build();

    // The equipped character of the level's category rides it, whatever was ridden before.
    if (_level && playerSave)
        _ridable = playerSave->Equipped(Game::Meta::UnlockableTypeOf(_level->Category()));
    SetCharacter(_ridable, glm::vec3(0.0f), false, true);

    WaitTime* wait = _wait.Get();
    if (!wait) {
        Warn("The level builder has no wait for its hand-over; it hands over at once. Must Fix.");
        Next();
        return;
    }
    // The wait may outlive this phase: a destroyed phase reads as none and is skipped.
    wait->Begin(NEXT_DELAY, [self = Engine::Ref<LevelBuilderPhase>(this)] {
        if (LevelBuilderPhase* phase = self.Get()) phase->Next();
    });
}

void LevelBuilderPhase::Build() {
    if (LevelPrefab* old = _levelInstantiated.Get()) GetScene().Destroy(old->Object());
    // Cleared before the checks below, so a failed build leaves no instance and SetCharacter then
    // gives the rider no path.
    _levelInstantiated = nullptr;

    if (!_level || !_level->LevelPrefab()) {
        Warn("The level has no level template to build. Must Fix.");
        return;
    }
    Engine::SceneObject& root = GetScene().Instantiate(*_level->LevelPrefab());
    root.SetLocalPosition(glm::vec3(0.0f));
    // The glm constructor takes w first, so this is the identity rotation.
    root.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    root.SetLocalScale(glm::vec3(1.0f));
    LevelPrefab* instance = root.GetComponent<LevelPrefab>();
    if (!instance) {
        Warn("The level template has no LevelPrefab at its root; nothing is built. Must Fix.");
        // The copy is already in the scene at this point, so it has to be taken out again.
        GetScene().Destroy(root);
        return;
    }
    _levelInstantiated = instance;
    instance->Initialize(_level);
}

void LevelBuilderPhase::SetCharacter(std::shared_ptr<Unlockable> unlockable, const glm::vec3& position,
                                     bool returnToPool, bool resetCameraState) {
    // Remembered even when nothing can be placed, and also while the special ride is in use, when
    // its template is not looked at.
    _ridable = std::move(unlockable);
    Characters* roster = Characters::Instance();
    if (!roster) {
        Warn("No roster to place the rider in. Must Fix.");
        return;
    }
    // Done while Current still names the old rider; after the placing below it names the new one.
    if (returnToPool)
        if (Switchable* current = roster->Current()) current->Return();

    if (roster->UsingSpecial()) {
        roster->SetSpecial();
    } else {
        const Engine::Template* rider = _default.get();
        if (_ridable && _ridable->Prefab())
            rider = _ridable->Prefab().get();
        else if (_ridable)
            Warn("The ridable unlockable has no rider template; the default rider is used. Must Fix.");
        // Having no template at all and getting null from the pool end in the same warning, and
        // the early return leaves Initialize uncalled.
        Switchable* copy = rider ? ObjectPools::Of(GetScene()).Take<Switchable>(*rider) : nullptr;
        if (!copy) {
            Warn("No rider template with a Switchable at its root to place. Must Fix.");
            return;
        }
        roster->Set(*copy, position, false, resetCameraState);
    }

    // Read again, because the branches above may have changed who is current.
    Switchable* current = roster->Current();
    LevelPrefab* instance = _levelInstantiated.Get();
    if (!current || !instance) return;
    SideMinMax side;
    if (_level && _level->SideMinMax())
        side = *_level->SideMinMax();
    else
        Warn("The level has no side limits; the rider keeps to the centre line. Must Fix.");
    current->Initialize(instance->Path(), side.Min, side.Max);
}

void LevelBuilderPhase::Next() {
    // Whatever the last level changed without saving is dropped: keys first, then gems.
    if (CurrencyKeys* keys = CurrencyKeys::Instance()) keys->Load();
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->Load();
    // Comes last, so both balances are reloaded before the state changes. Without a sequence the
    // reload still happens, but no phase follows.
    if (LevelSequence* sequence = _sequence.Get()) sequence->SetState<FadeOutPhase>();
}

} // namespace Morvane
