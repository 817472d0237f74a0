/*
 * Runs the duel between the rider and the level's boss. CallBegin walks the rider into range, or
 * on a revive resumes at once; OnTick then turns taps and a random timer into attacks, whose
 * damage lands through ProcAttackEffect. The first tick that finds a side without health resolves
 * the duel: a loss kills the rider, a win throws or launches the boss and leads to the victory
 * after a delay. OnEnded pays the gem multiplier of a won duel. The flags for walking and for
 * being resolved hold OnTick back outside the fight itself.
 */
#include "combat/LevelBossPhase.h"

#include "combat/BossEjectLine.h"
#include "combat/Character.h"
#include "combat/CharacterAnimator.h"
#include "combat/Characters.h"
#include "combat/Damageable.h"
#include "combat/DefaultMonster.h"
#include "combat/Health.h"
#include "combat/LandingStripSpawner.h"
#include "combat/LevelBossSpawn.h"
#include "combat/MonsterEncounter.h"
#include "combat/Switchable.h"
#include "combat/UILevelBossPhase.h"
#include "combat/VictoryPhase.h"
#include "economy/CurrencyGems.h"
#include "economy/ProgressPhase.h"
#include "flow/Debugger.h"
#include "flow/LevelSequence.h"
#include "flow/TouchInput.h"
#include "flow/UI_Phase.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "movement/CameraShaker.h"
#include "movement/DefaultCamera.h"
#include "movement/FollowTransform.h"
#include "movement/Mover.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/service/DataStore.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <typeinfo>

namespace Morvane {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

void Warn(const char* message, const Engine::SceneObject& context) {
    Debugger::Logger<WarningLogger>().Log(message, &context);
}

void GoIdle(Character& character) {
    if (CharacterAnimator* animator = character.GetCharacterAnimator())
        animator->GoIdle(character.IsRidingMonster);
}
} // namespace

void LevelBossPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}

void LevelBossPhase::SetTouchInput(TouchInput* touch) {
    _touchInput = touch;
}

void LevelBossPhase::OnEnabled() {
    // The count of gems collected in a level starts again with every build of a level, so that a
    // retried level never multiplies the gems of an attempt whose pickups were dropped.
    // So does the level's count the result screens show: a level won without a duel (the tap road's
    // finale) shows the gems its ride collected, never the count a previous level left there.
    _phaseChanged = LevelSequence::PhaseChanged().Add(
        [this](Phase* phase) {
            if (!phase) return;
            Engine::ObservableValue<int>& collected =
                Engine::DataStore::Of(GetScene()).Value<int>(COLLECTED_GEMS_IN_LEVEL);
            Engine::ObservableValue<int>* shown = collectedGemsInLevel.Get();
            // The exact type is compared here, so a phase derived from the builder does not reset
            // the counts, while the casts below also accept derived phases.
            if (typeid(*phase) == typeid(LevelBuilderPhase)) {
                collected.Set(0);
                if (shown) shown->Set(0);
                _paidInDuel = false;
            } else if ((dynamic_cast<VictoryPhase*>(phase) || dynamic_cast<ProgressPhase*>(phase)) &&
                       !_paidInDuel && shown) {
                // Skipped once a duel has paid, because ApplyGemMultiplier has then emptied the
                // stored count and this would replace the multiplied result with 0.
                shown->Set(std::max(0, collected.Get()));
            }
        },
        this);
}

void LevelBossPhase::OnDisabled() {
    LevelSequence::PhaseChanged().Remove(_phaseChanged);
}

int LevelBossPhase::PlayerHealth() const {
    const UILevelBossPhase* ui = _uiLevelBossPhase.Get();
    const Health* health = ui ? ui->playerHealth.Get() : nullptr;
    return health ? health->Current() : 0;
}

int LevelBossPhase::BossHealth() const {
    const UILevelBossPhase* ui = _uiLevelBossPhase.Get();
    const Health* health = ui ? ui->bossHealth.Get() : nullptr;
    return health ? health->Current() : 0;
}

// Looked up on each call and not kept, so Boss and EjectLine, which build on it, follow the level
// the builder holds now.
LevelPrefab* LevelBossPhase::LevelInstance() const {
    const LevelBuilderPhase* builder = _levelBuilder.Get();
    return builder ? builder->LevelInstantiated() : nullptr;
}

LevelBossSpawn* LevelBossPhase::Boss() const {
    const LevelPrefab* level = LevelInstance();
    return level ? level->LevelBossSpawn() : nullptr;
}

BossEjectLine* LevelBossPhase::EjectLine() const {
    const LevelPrefab* level = LevelInstance();
    LandingStripSpawner* spawner =
        level ? level->Object().GetComponentInChildren<LandingStripSpawner>(true) : nullptr;
    if (!spawner) return nullptr;
    spawner->Spawn(); // placed before its first tick normally; at once if that has not come yet
    return spawner->BossEjectLine();
}

Engine::SceneObject* LevelBossPhase::Windlines() const {
    const DefaultCamera* camera = DefaultCamera::Instance();
    return camera ? camera->Object().Find("Windlines") : nullptr;
}

float LevelBossPhase::NextBossAttackDelay() {
    return GetRandom().Range(_bossAttackDelayRange.x, _bossAttackDelayRange.y);
}

// Resets the duel's state, finds the screen, the level builder and the current rider, then takes
// one of two ways. A first entry resets both healths and the multiplier and starts the walk; a
// revive skips the walk and leaves the boss's health and the multiplier alone.
void LevelBossPhase::CallBegin() {
    const LevelSequence* sequence = _sequence.Get();
    // The sequence marks the boss as reached only after this step, so true here means a revive.
    const bool reentry = sequence && sequence->ReachedBoss;

    _hasResolved = false;
    _playerWon = false;
    // Any value not above 0 means no cool-down, so the first full set of taps can strike at once.
    _playerInputCounter = -1.0f;
    _totalTaps = 0;

    UI_Phase* phaseUI = _phaseUI.Get();
    _uiLevelBossPhase = phaseUI ? phaseUI->Object().GetComponentInChildren<UILevelBossPhase>(true) : nullptr;
    UILevelBossPhase* ui = _uiLevelBossPhase.Get();
    if (!ui)
        Warn("The boss phase finds no UILevelBossPhase on its phase UI; the duel cannot end. Must Fix.",
             Object());
    if (ui) {
        ui->SetPlayerHealth(DUEL_HEALTH);
        ui->ShowTapFastToKill(false);
    }

    _levelBuilder = sequence ? sequence->GetState<LevelBuilderPhase>() : nullptr;
    const Characters* roster = Characters::Instance();
    const Switchable* current = roster ? roster->Current() : nullptr;
    // Taken once here: the walk, the attacks and the victory all use this rider until the phase
    // begins again.
    _character = current ? current->GetCharacter() : nullptr;
    Character* character = _character.Get();
    if (LevelBossSpawn* boss = Boss()) {
        if (MonsterEncounter* encounter = boss->GetEncounter()) encounter->SetCharacter(character);
    } else {
        Warn("The boss phase finds no boss in the level instance. Must Fix.", Object());
    }

    // A walk left over from an earlier entry would move the rider alongside the new one.
    StopRoutine(_moveRoutine);
    if (!reentry) {
        if (ui) {
            ui->SetBossHealth(DUEL_HEALTH);
            ui->SetPlayerHealth(DUEL_HEALTH);
        }
        // A level won without a throw must not pay the last level's multiplier.
        if (Engine::ObservableValue<int>* shared = multiplier.Get()) shared->Set(1);
        // Set before the routine starts, so no tick can count taps or run the boss's timer ahead
        // of the walk.
        _isMovingInRange = true;
        _moveRoutine = StartRoutine(BeginDuelAfterMove());
        return;
    }

    // A revive: the boss keeps its duel health, the rider's is full again.
    _isMovingInRange = false;
    if (character) {
        character->Reset();
        GoIdle(*character);
        if (Mover* mover = character->GetMover()) mover->Pause();
    }
    if (const Engine::SceneObject* fighter = character ? &character->Object() : nullptr)
        FilmDuel(fighter->Position());
    ShowDuel();
    // MoveInRange draws this delay on a first entry; a revive never runs it, so the first wait is
    // drawn here.
    _currentBossAttackDelay = NextBossAttackDelay();
}

// Places the camera point and the look point relative to the line between the fighters, so the
// framing is the same whichever way the level faces. With the rider at (0,0,0) and the boss at
// (0,0,10), back is (0,0,-1) and side is (-1,0,0); an offset of (2,3,4) puts the camera at
// (-2,3,-4), and it looks at (0,1.5,6).
void LevelBossPhase::FilmDuel(const glm::vec3& riderSpot) {
    const LevelBossSpawn* boss = Boss();
    DefaultCamera* camera = DefaultCamera::Instance();
    if (!boss || !camera) return;
    const glm::vec3 bossAt = boss->Object().Position();
    glm::vec3 back = riderSpot - bossAt; // from the boss towards the rider, on the ground
    back.y = 0.0f;
    // Fighters on the same spot give no direction to normalize, so the boss's own facing stands
    // in.
    back = glm::dot(back, back) > 1e-8f ? glm::normalize(back) : -boss->Object().Forward();
    const glm::vec3 side = glm::cross(kUp, back);

    // Two points of their own, below the level instance so that a rebuilt level takes them along.
    LevelPrefab* level = LevelInstance();
    Engine::SceneObject* parent = level ? &level->Object() : nullptr;
    // Both references are empty on the first duel and again once their level is gone; otherwise
    // the same two points are moved.
    if (!_duelView) _duelView = GetScene().CreateObject("DuelView", parent);
    if (!_duelLook) _duelLook = GetScene().CreateObject("DuelLook", parent);
    _duelView->SetPosition(riderSpot + side * duelViewOffset.x + kUp * duelViewOffset.y +
                           back * duelViewOffset.z);
    // Nearer the boss than the rider: the rider stands close to the camera and needs less room.
    _duelLook->SetPosition(riderSpot + (bossAt - riderSpot) * 0.6f + kUp * 1.5f);
    camera->FollowTransform(_duelView.Get(), _duelLook.Get(), duelViewFov, ejectMovementSmooth,
                            ejectRotationSmooth);
    if (cutToDuelView) camera->CutToFollowTransform();
}

void LevelBossPhase::ShowDuel() {
    if (UI_Phase* phaseUI = _phaseUI.Get()) phaseUI->Show();
    if (UILevelBossPhase* ui = _uiLevelBossPhase.Get()) ui->Show();
}

Engine::Routine LevelBossPhase::BeginDuelAfterMove() {
    // The duel screen waits for the walk to end, and it is also shown when the walk gives up
    // early.
    co_await MoveInRange();
    ShowDuel();
}

// Moves the rider in a straight line to a point in front of the boss, one step per frame. Each way
// out clears the walking flag; if it stayed set, OnTick would never start the fight.
Engine::Routine LevelBossPhase::MoveInRange() {
    _isMovingInRange = true;
    Character* character = _character.Get();
    const LevelBossSpawn* boss = Boss();
    if (!character || !boss) {
        _currentBossAttackDelay = NextBossAttackDelay();
        _isMovingInRange = false;
        co_return;
    }
    // The routine sleeps between frames and either object may be destroyed meanwhile, so both are
    // held as references and asked again after each wait.
    const Engine::Ref<Engine::SceneObject> fighter = character->Object();
    const Engine::Ref<Engine::SceneObject> spawn = boss->Object();
    const glm::vec3 start = fighter->Position();
    const glm::vec3 target = spawn->Position() + spawn->Forward() * MOVE_IN_RANGE_DISTANCE;
    // The mover rests so that it does not compete with the positions written below.
    if (Mover* mover = character->GetMover()) mover->Pause();
    // Filmed from the place the rider will reach, so the camera is already set for the duel while
    // the walk runs.
    FilmDuel(target);

    // A fraction of the way and not a distance, so the walk takes about one second however far the
    // boss is. Frames of 0.25 seconds give 0.25, 0.5, 0.75 and 1, and the cap keeps a long frame
    // from overshooting the target.
    float progress = 0.0f;
    glm::vec3 previous = start;
    while (progress < 1.0f) {
        Engine::SceneObject* object = fighter.Get();
        if (!object) {
            _isMovingInRange = false;
            co_return;
        }
        progress = std::min(progress + DeltaTime(), 1.0f); // one scene unit of progress per second
        const glm::vec3 position = start + (target - start) * progress;
        object->SetPosition(position);
        const glm::vec3 moved = position - previous;
        // Without movement there is no direction to look along, as when the rider already stands
        // on the target.
        if (glm::dot(moved, moved) > 1e-12f) object->LookAt(position + moved, kUp);
        previous = position;
        co_await Engine::NextFrame();
    }
    if (Engine::SceneObject* object = fighter.Get()) {
        object->SetPosition(target);
        if (const Engine::SceneObject* at = spawn.Get()) object->LookAt(at->Position(), kUp);
    }
    if (Character* c = _character.Get()) GoIdle(*c);
    // Drawn only on arrival, so the walk takes nothing from the boss's first wait.
    _currentBossAttackDelay = NextBossAttackDelay();
    _isMovingInRange = false;
}

// One frame of the fight, in a fixed order: count the tap, let the rider strike, let the boss
// strike, then compare the healths. It rests during the walk and after the result.
void LevelBossPhase::OnTick() {
    if (_isMovingInRange || _hasResolved) return;
    const TouchInput* touch = _touchInput ? _touchInput.Get() : TouchInput::Instance();
    // The key goes down at most once per frame, so a frame counts at most one tap.
    const bool tapped = touch && touch->Tapped();
    if (tapped) ++_totalTaps;

    const float dt = DeltaTime();
    // The frame that uses up the cool-down cannot strike itself. If three taps are needed and four
    // came during the cool-down, the next tapped frame after it makes five and strikes, and the
    // count returns to 0.
    if (_playerInputCounter > 0.0f) {
        // Taps keep counting during the cool-down, so the first one after it may strike at once.
        _playerInputCounter -= dt;
    } else if (tapped && _totalTaps >= _tapsToTriggerAttack) {
        _playerInputCounter = _playerInputDelay;
        _totalTaps = 0;
        PlayerAttack();
    }

    _currentBossAttackDelay -= dt;
    // BossAttack draws the next delay itself, so the timer is not reset here.
    if (_currentBossAttackDelay <= 0.0f) BossAttack();

    // The boss first: a draw goes to the rider.
    if (BossHealth() <= 0)
        ResolveCombat(true);
    else if (PlayerHealth() <= 0)
        ResolveCombat(false);
}

// Only announces the attack and plays its animation; the boss loses health when ProcAttackEffect
// is called for the rider's side.
void LevelBossPhase::PlayerAttack() {
    _onAttack.Raise(true);
    if (Character* character = _character.Get()) character->AttackAnimation(character->IsRidingMonster);
}

void LevelBossPhase::BossAttack() {
    // Drawn before anything else, so a missing boss or monster still restarts the timer.
    _currentBossAttackDelay = NextBossAttackDelay();
    _onAttack.Raise(false);
    const LevelBossSpawn* boss = Boss();
    if (DefaultMonster* monster = boss ? boss->GetMonster() : nullptr) monster->AttackMelee();
}

// Lands one blow: hit reaction, camera shake, health and numbers on the duel screen, a burst, then
// the blow event. Missing parts are skipped one by one, so the event is raised for each blow that
// passes the guard. The result is not decided here; OnTick reads the new healths.
void LevelBossPhase::ProcAttackEffect(bool fromPlayer) {
    const double now = GetTime().TimeSinceStart();
    double& last = fromPlayer ? _playerLastHitDelay : _bossLastHitDelay;
    // Each side has its own clock, so blows from both sides may land together. With a guard of 0.2
    // seconds, blows of one side at 5.0 and 5.1 count once, and one at 5.25 counts again: a
    // refused blow does not move the clock.
    if (now - last < SAME_SIDE_HIT_GUARD) return;
    last = now;

    Character* character = _character.Get();
    const LevelBossSpawn* boss = Boss();
    DefaultMonster* monster = boss ? boss->GetMonster() : nullptr;
    UILevelBossPhase* ui = _uiLevelBossPhase.Get();
    CameraShaker* shaker = CameraShaker::Instance();
    // One range serves both sides, whichever of them strikes.
    const int damage = GetRandom().Range(_bossAttackDamageRange.x, _bossAttackDamageRange.y);

    if (fromPlayer) {
        const glm::vec3 hit = monster ? monster->Target()->Position() : glm::vec3(0.0f);
        if (monster) {
            monster->TakeDamage();
            // The amount is 0 because the duel's damage goes through the screen's health below;
            // this call passes only the place of the hit.
            if (Damageable* damageable = monster->GetDamageable()) damageable->Damage(0, hit);
        }
        if (shaker && bossDamagedShake) shaker->Shake(*bossDamagedShake);
        if (ui) {
            ui->TakeDamageBoss(damage);
            ui->ShowRandomTextFeedback();
            ui->ShowPlayerDamage(damage, hit);
        }
        if (character) {
            const Engine::SceneObject& fighter = character->Object();
            // The burst appears ahead of the one who strikes, not at the hit point used for the
            // numbers.
            SpawnHitVfx(fighter.Position() + fighter.Forward() * 4.0f + kUp * 4.0f, fighter.Forward());
        }
        _onBlow.Raise(true, damage);
        return;
    }

    const glm::vec3 hit = character ? character->Target()->Position() : glm::vec3(0.0f);
    if (character)
        if (Damageable* damageable = character->GetDamageable()) damageable->Damage(0, hit);
    if (shaker && playerDamagedShake) shaker->Shake(*playerDamagedShake);
    if (ui) {
        ui->TakeDamagePlayer(damage);
        ui->ShowEnemyDamage(damage, hit);
    }
    if (monster) {
        const Engine::SceneObject& bossObject = monster->Object();
        // A mounted rider is hit higher up than one on foot.
        const float raise = character && character->IsRidingMonster ? 4.0f : 2.0f;
        SpawnHitVfx(bossObject.Position() + bossObject.Forward() * 5.0f + kUp * raise, bossObject.Forward());
    }
    _onBlow.Raise(false, damage);
}

void LevelBossPhase::SpawnHitVfx(const glm::vec3& position, const glm::vec3& forward) {
    const Engine::Template* vfx = _onHitVfx.get();
    LevelPrefab* level = LevelInstance();
    if (!vfx || !level) return;
    // A burst that is over (nothing left to draw) is played again; otherwise a new one is made.
    Engine::SceneObject* kept = nullptr;
    for (const Engine::Ref<Engine::SceneObject>& slot : _hitEffects) {
        Engine::SceneObject* candidate = slot.Get();
        // Effects of an earlier level are passed over, since only a child of the present level may
        // be reused.
        if (!candidate || candidate->Parent() != &level->Object()) continue;
        Engine::ParticleSystem* burst = candidate->GetComponent<Engine::ParticleSystem>();
        if (!burst || burst->IsAlive()) continue;
        // Played again as a new one would be: cleared, then enabled, which starts its burst.
        burst->Stop(false, Engine::ParticleStopBehaviour::StopEmittingAndClear);
        candidate->SetActive(false);
        candidate->SetActive(true);
        kept = candidate;
        break;
    }
    if (!kept) {
        kept = &GetScene().Instantiate(*vfx, &level->Object());
        // Only an empty slot or one from another level takes the new effect. With every slot held
        // by a burst still playing, the effect is shown but not remembered for reuse.
        for (Engine::Ref<Engine::SceneObject>& slot : _hitEffects)
            if (!slot.Get() || slot.Get()->Parent() != &level->Object()) {
                slot = kept;
                break;
            }
    }
    Engine::SceneObject& effect = *kept;
    effect.SetPosition(position);
    // A zero direction cannot be normalized; the effect then keeps the rotation it has.
    if (glm::dot(forward, forward) > 1e-12f)
        effect.SetRotation(Engine::LookRotation(glm::normalize(forward)));
    effect.SetLocalScale(glm::vec3(3.0f));
}

// Ends the duel once. A loss goes to the encounter, or straight to the rider if there is none. A
// win sets up a camera point that follows the boss, then throws a boss with a ragdoll down the
// landing strip or launches one without, and each of these ways leads to VictoryAfter.
void LevelBossPhase::ResolveCombat(bool playerWin) {
    // Both flags are set before the event, so listeners already see the result, and the next
    // OnTick stops at its first line.
    _hasResolved = true;
    _playerWon = playerWin;
    _onResolved.Raise(playerWin);
    UILevelBossPhase* ui = _uiLevelBossPhase.Get();
    if (ui) ui->ShowTapFastToKill(false);

    LevelBossSpawn* boss = Boss();
    if (!playerWin) {
        // The rider dies through the boss encounter; its dying state leads to the defeat phase.
        if (MonsterEncounter* encounter = boss ? boss->GetEncounter() : nullptr)
            encounter->Failed();
        else if (Character* character = _character.Get())
            character->Die();
        return;
    }

    DefaultMonster* monster = boss ? boss->GetMonster() : nullptr;
    if (!monster) {
        Warn("The duel is won but the level has no boss monster to throw. Must Fix.", Object());
        // With nothing to throw, the win still needs its victory or the level would not go on.
        StartRoutine(VictoryAfter(VICTORY_DELAY));
        if (ui) ui->Hide();
        return;
    }

    Engine::SceneObject& bossObject = monster->Object();
    Engine::SceneObject& follow = GetScene().CreateObject("EjectFollow");
    auto& followTransform = follow.AddComponent<FollowTransform>();
    followTransform.up = kUp;
    followTransform.forward = boss->Object().Forward();
    followTransform.offset = launchFollowOffset;
    // The follow point belongs to the boss object, so it goes when the boss does.
    follow.SetParent(&bossObject);
    _ejectFollow = follow;

    DefaultCamera* camera = DefaultCamera::Instance();
    Engine::Ragdoll* ragdoll = bossObject.GetComponentInChildren<Engine::Ragdoll>(true);
    if (ragdoll) {
        if (Engine::SceneObject* windlines = Windlines()) windlines->SetActive(true);
        if (const Engine::Rigidbody* first = ragdoll->FirstBody()) followTransform.target = first->Object();
        if (camera)
            camera->FollowTransform(&follow, monster->Target(), ejectFov, ejectMovementSmooth,
                                    ejectRotationSmooth);
        const Health* duelHealth = ui ? ui->playerHealth.Get() : nullptr;
        // The rider's remaining share of health sets the strength of the throw: 15 of 30 gives
        // 0.5. Without a health to read it is 0.
        const float distanceFactor = duelHealth ? duelHealth->GetPercentage() : 0.0f;
        // Runs when the throw is over, which may be long after this call, so it holds a reference
        // and does nothing if the phase is gone by then.
        const auto landed = [self = Engine::Ref<LevelBossPhase>(this)] {
            LevelBossPhase* phase = self.Get();
            if (!phase) return;
            if (Engine::SceneObject* windlines = phase->Windlines()) windlines->SetActive(false);
            phase->StartRoutine(phase->VictoryAfter(VICTORY_DELAY));
        };
        if (BossEjectLine* line = EjectLine()) {
            line->Eject(*monster, distanceFactor, landed);
        } else {
            Warn("The level has no landing strip to throw the boss down; the throw ends at once. Must Fix.",
                 Object());
            landed();
        }
    } else {
        boss->Launch();
        followTransform.target = monster->Target();
        if (camera)
            camera->FollowTransform(&follow, &bossObject, LAUNCH_FOV, ejectMovementSmooth,
                                    ejectRotationSmooth);
        // The launched boss flies off without a landing to wait for: the rider celebrates after
        // its flight, so the level still ends.
        StartRoutine(VictoryAfter(LAUNCH_VICTORY_DELAY));
    }

    // Reached by the throw and the launch alike, but not by a lost duel or a win without a
    // monster.
    if (auto* response = bossObject.GetComponentInChildren<OnDeathUnlockableResponse>(true))
        response->ForceUnlock();
    if (ui) ui->Hide();
}

Engine::Routine LevelBossPhase::VictoryAfter(float seconds) {
    co_await Engine::Wait(seconds);
    Victory();
}

void LevelBossPhase::Victory() {
    if (Character* character = _character.Get()) character->Victory(true, true);
}

void LevelBossPhase::OnEnded() {
    // The phase may end in the middle of the walk; the stopped routine can no longer clear its
    // flag, so the next line does.
    StopRoutine(_moveRoutine);
    _isMovingInRange = false;
    if (UI_Phase* phaseUI = _phaseUI.Get()) phaseUI->Hide();
    if (UILevelBossPhase* ui = _uiLevelBossPhase.Get()) ui->Hide();
    // Only a won duel pays: after a lost one the count stays for a revive that may still win.
    if (_hasResolved && _playerWon) ApplyGemMultiplier();
}

// Multiplies the gems collected in the level and adds the gain to the balance. 40 gems at a
// multiplier of 5 show 200 and add 160, since the 40 themselves are taken as already in the
// balance. At a multiplier of 1 the count is shown as it is and the balance stays untouched.
void LevelBossPhase::ApplyGemMultiplier() {
    // Tells the phase listener in OnEnabled to leave the shown count alone until the next level is
    // built.
    _paidInDuel = true;
    Engine::ObservableValue<int>& stored =
        Engine::DataStore::Of(GetScene()).Value<int>(COLLECTED_GEMS_IN_LEVEL);
    const std::int64_t collected = std::max(0, stored.Get());
    const Engine::ObservableValue<int>* shared = multiplier.Get();
    const std::int64_t factor = shared ? shared->Get() : 1;
    constexpr std::int64_t top = std::numeric_limits<int>::max();
    if (factor > 1) {
        // Wide, then clamped, as the balance is: a large count cannot wrap.
        const std::int64_t total = collected * factor;
        // Only the shown number is cut to the int range; the balance below is given the full gain.
        if (Engine::ObservableValue<int>* shown = collectedGemsInLevel.Get())
            shown->Set(static_cast<int>(std::min(total, top)));
        if (CurrencyGems* gems = CurrencyGems::Instance())
            gems->SetAndInvoke(gems->Currency() + total - collected);
    } else if (Engine::ObservableValue<int>* shown = collectedGemsInLevel.Get()) {
        shown->Set(static_cast<int>(collected));
    }
    // Emptied after paying, so the same gems cannot be multiplied a second time.
    stored.Set(0);
}

} // namespace Morvane
