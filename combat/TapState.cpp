#include "combat/TapState.h"

#include "combat/Character.h"
#include "economy/CurrencyGems.h"
#include "flow/WaitTime.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "movement/CameraState.h"
#include "movement/DefaultCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Morvane {

void TapState::OnCreated() {
    if (!_builder) _builder = GetScene().FindObjectOfType<LevelBuilderPhase>(true);
    if (!_character) _character = Object().GetComponentInParent<Character>();
    if (!_wait) _wait = Object().GetComponent<WaitTime>();
}

void TapState::OnStateStart() {
    const auto begin = [self = Engine::Ref<TapState>(this)] {
        if (TapState* state = self.Get()) state->BeginRunning();
    };
    if (WaitTime* wait = _wait.Get())
        wait->Begin(WAIT_TIME, begin);
    else
        begin();
}

void TapState::End() {
    // A fighter taken out of the finale (a rebuilt level) neither runs on nor meets the boss.
    if (WaitTime* wait = _wait.Get(); wait && !_running) wait->Stop();
    if (_run) StopRoutine(_run);
    _run = {};
    _running = false;
}

glm::vec3 TapState::Destination() const {
    const LevelBuilderPhase* builder = _builder.Get();
    const LevelPrefab* level = builder ? builder->LevelInstantiated() : nullptr;
    if (const TapRoads* roads = level ? level->TapRoads() : nullptr) return roads->Object().Position();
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
    if (_running) _run = id;
}

Engine::Routine TapState::Run(glm::vec3 from, glm::vec3 to, float duration) {
    float p = 0.0f;
    while (true) {
        p += DeltaTime() / duration;
        if (Character* character = _character.Get())
            character->Object().SetPosition(glm::mix(from, to, std::min(p, 1.0f)));
        if (p >= 1.0f) break;
        co_await Engine::NextFrame();
    }
    _run = {};
    _running = false;
    FightLevelBoss();
}

void TapState::FightLevelBoss() {
    if (Character* character = _character.Get()) character->LevelBoss();
}

void TapState::Victory() {
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->IncreaseAndInvoke(Gems());
    if (Character* character = _character.Get()) character->Victory(true, true);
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
