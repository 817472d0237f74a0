#pragma once
#include "flow/State.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <glm/vec3.hpp>

namespace Morvane {

class Character;
class LevelBuilderPhase;
class WaitTime;

// The tap-road finale: after a short pause the rider runs from where it beat the monster to the
// end of the level's tap road, then meets the boss. Victory pays the tap road's gems and
// celebrates.
class TapState : public State {
public:
    static constexpr float WAIT_TIME = 1.2f;
    // The run's duration in seconds (the from-to move takes it as its duration).
    static constexpr float MOVE_SPEED = 5.0f;

    // --- editor data; each defaults to the one on the same object, the builder to the scene's.
    void SetWaitTime(WaitTime* wait);
    void SetCharacter(Character* character);
    void SetBuilder(LevelBuilderPhase* builder);

    void OnStateStart() override;
    void Tick() override {}
    void End() override;

    void BeginRunning();
    void FightLevelBoss();
    void Victory();

    // Where the run ends: the built level's tap road; the rider's own place without one.
    glm::vec3 Destination() const;
    // The gems the tap road pays (none until the tap roads carry their data).
    int Gems() const { return 0; }
    bool Running() const { return _running; }

    void OnCreated() override;

private:
    Engine::Routine Run(glm::vec3 from, glm::vec3 to, float duration);

    Engine::Ref<WaitTime> _wait;
    Engine::Ref<Character> _character;
    Engine::Ref<LevelBuilderPhase> _builder;
    Engine::RoutineId _run;
    bool _running = false;
};

} // namespace Morvane
