#pragma once
#include "flow/State.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <glm/vec3.hpp>

namespace Morvane {

class Character;
class LevelBuilderPhase;
class LevelPrefab;
class TapRoads;
class WaitTime;

// The tap-road finale: after a short pause the rider runs from where it stands to the stop point
// of the level's tap road, then meets the boss. The stop point's gems are paid when the rider
// wins that level: when its victory celebration starts after the duel, or at once by Victory()
// (which a built level without a boss comes to straight after the run).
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

    // Where the run ends: the stop point of the built level's tap road; the rider's own place
    // without one.
    glm::vec3 Destination() const;
    // The gems the stop point pays; none without a tap road.
    int Gems() const;
    bool Running() const { return _running; }
    // The run reached its stop point and the gems wait for this level's victory.
    bool GemsOwed() const { return static_cast<bool>(_owedOn); }

    void OnCreated() override;
    void OnDisabled() override;

private:
    Engine::Routine Run(glm::vec3 from, glm::vec3 to, float duration);
    Morvane::TapRoads* BuiltTapRoads() const;
    LevelPrefab* BuiltLevel() const;
    void OweGems();
    void ForgetGems();
    void OnVictoryStarted();
    void PayGems();

    Engine::Ref<WaitTime> _wait;
    Engine::Ref<Character> _character;
    Engine::Ref<LevelBuilderPhase> _builder;
    Engine::RoutineId _run;
    bool _running = false;
    // The level instance whose victory pays the gems; a rebuilt level reads as another one.
    Engine::Ref<LevelPrefab> _owedOn;
    Engine::Subscription _victoryStarted;
};

} // namespace Morvane
