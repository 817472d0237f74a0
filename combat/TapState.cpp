/*
 * Drives the finale from a delayed start, through a run moved frame by frame, to the duel, without
 * paying the gems twice. OnStateStart schedules BeginRunning, which starts the Run routine; when
 * that arrives it records the debt and calls FightLevelBoss. The debt is a level handle plus a
 * subscription to the global victory event, and the two are set and cleared together. Payment
 * comes from that event or from a direct Victory, and both drop the debt before paying.
 */
#include "combat/TapState.h"

#include "combat/Character.h"
#include "combat/VictoryState.h"
#include "economy/CurrencyGems.h"
#include "flow/States.h"
#include "flow/WaitTime.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "level/TapRoads.h"
#include "movement/CameraState.h"
#include "movement/DefaultCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Morvane {

void TapState::OnCreated() {
    if (!_builder) _builder = GetScene().FindObjectOfType<LevelBuilderPhase>(true);
    // Searched upwards, so the state may sit on a child object of its character.
    if (!_character) _character = Object().GetComponentInParent<Character>();
    if (!_wait) _wait = Object().GetComponent<WaitTime>();
}

void TapState::OnDisabled() {
    ForgetGems();
}

void TapState::OnStateStart() {
    ForgetGems(); // a new run pays only its own stop point
    // The delayed call holds a handle instead of a bare pointer, so it does nothing if this state
    // is destroyed during the pause.
    const auto begin = [self = Engine::Ref<TapState>(this)] {
        if (TapState* state = self.Get()) state->BeginRunning();
    };
    if (WaitTime* wait = _wait.Get())
        wait->Begin(WAIT_TIME, begin);
    else
        begin();
}

// Cancels whichever half is under way: the pause while the run has not begun, or the routine once
// it has. A recorded gem debt is left alone, because the duel that settles it comes after the run.
void TapState::End() {
    // A fighter taken out of the finale (a rebuilt level) neither runs on nor meets the boss.
    if (WaitTime* wait = _wait.Get(); wait && !_running) wait->Stop();
    if (_run) StopRoutine(_run);
    _run = {};
    _running = false;
}

LevelPrefab* TapState::BuiltLevel() const {
    const LevelBuilderPhase* builder = _builder.Get();
    return builder ? builder->LevelInstantiated() : nullptr;
}

TapRoads* TapState::BuiltTapRoads() const {
    const LevelPrefab* level = BuiltLevel();
    return level ? level->TapRoads() : nullptr;
}

int TapState::Gems() const {
    const TapRoads* roads = BuiltTapRoads();
    return roads ? roads->Data.Gems : 0;
}

glm::vec3 TapState::Destination() const {
    if (const TapRoads* roads = BuiltTapRoads()) return roads->Data.Position;
    const Character* character = _character.Get();
    return character ? character->Object().Position() : Object().Position();
}

void TapState::BeginRunning() {
    if (DefaultCamera* camera = DefaultCamera::Instance()) camera->SetState(CameraState::TapRoad);
    const Character* character = _character.Get();
    if (!character) return;
    if (_run) StopRoutine(_run);
    _run = {};
    _running = true;
    const Engine::RoutineId id = StartRoutine(Run(character->Object().Position(), Destination(), MOVE_SPEED));
    // A first frame as long as the whole duration finishes the run inside StartRoutine, which has
    // then already cleared both fields. Storing the id anyway would leave a finished routine in
    // _run.
    if (_running) _run = id;
}

// The end points are taken by value because the routine outlives the call that started it.
Engine::Routine TapState::Run(glm::vec3 from, glm::vec3 to, float duration) {
    float p = 0.0f;
    while (true) {
        // p is the fraction of the run done: at 5 s and 0.02 s a frame it grows by 0.004, so
        // arrival takes about 250 frames. A last step past 1 is clamped, which lands the rider
        // exactly on the destination.
        p += DeltaTime() / duration;
        if (Character* character = _character.Get())
            character->Object().SetPosition(glm::mix(from, to, std::min(p, 1.0f)));
        if (p >= 1.0f) break;
        co_await Engine::NextFrame();
    }
    // Cleared before the calls below, so an End reached through them finds no routine to stop
    // while this one is still executing.
    _run = {};
    _running = false;
    // Recorded before the duel starts, so a victory that begins during the next call is already
    // listened for.
    OweGems();
    FightLevelBoss();
}

void TapState::FightLevelBoss() {
    Character* character = _character.Get();
    if (!character) return;
    // A built level without a boss would wait for a duel that never comes: the finale itself is
    // then the victory.
    const LevelPrefab* level = BuiltLevel();
    // With no built level at all the duel is still started; only a level known to lack a boss
    // skips it.
    if (level && !level->LevelBossSpawn())
        Victory();
    else
        character->LevelBoss();
}

void TapState::Victory() {
    // Dropping the debt first keeps the victory event that may follow from paying the same gems
    // again.
    ForgetGems();
    PayGems();
    if (Character* character = _character.Get()) character->Victory(true, true);
}

void TapState::PayGems() {
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->IncreaseAndInvoke(Gems());
}

void TapState::OweGems() {
    // Drops any earlier subscription, so one victory cannot reach two listeners of this state.
    ForgetGems();
    LevelPrefab* level = BuiltLevel();
    if (!level || !level->TapRoads()) return;
    _owedOn = level;
    _victoryStarted = VictoryState::OnStartedGlobal().Add([this] { OnVictoryStarted(); }, this);
}

void TapState::ForgetGems() {
    if (_victoryStarted) VictoryState::OnStartedGlobal().Remove(_victoryStarted);
    _victoryStarted = {};
    _owedOn = nullptr;
}

void TapState::OnVictoryStarted() {
    // Only this fighter's win on the level it ran: a level built since never pays.
    const LevelPrefab* owed = _owedOn.Get();
    const Character* character = _character.Get();
    const States* states = character ? character->GetStates() : nullptr;
    const State* current = states ? states->Current() : nullptr;
    // The event does not say who won, so the Character above the current state is compared with
    // this one.
    const bool mine = current && current->Object().GetComponentInParent<Character>() == character;
    // A victory that does not match leaves the debt standing for a later one.
    if (!owed || owed != BuiltLevel() || !mine) return;
    ForgetGems();
    PayGems();
}

void TapState::SetWaitTime(WaitTime* wait) {
    _wait = wait;
}

void TapState::SetCharacter(Character* character) {
    _character = character;
}

void TapState::SetBuilder(LevelBuilderPhase* builder) {
    _builder = builder;
}

} // namespace Morvane
