#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <memory>

namespace Morvane {

class Level;
class LevelSequence;

// One step of a level's sequence (fade in, build, start screen, ride, boss, results, ...). The
// sequence begins, ticks and ends the current phase; a phase asks the sequence for the next one by
// type and never holds references to other phases.
class Phase : public Engine::Component {
public:
    // Stores the level and the sequence, runs the phase's own begin step, then raises OnBegan.
    void Begin(std::shared_ptr<Level> level, LevelSequence& sequence);
    void Tick() { OnTick(); }
    // Runs the phase's own end step, then raises OnEnd.
    void End();

    // Position in the sequence's phase list (and the value stored when it becomes current).
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }

    Engine::Event<>& OnBegan() { return _onBegan; }
    Engine::Event<>& OnEnd() { return _onEnd; }

    // True for the boss duel phase (and kinds of it): the sequence then marks the boss as reached,
    // and the level's play time keeps counting through it.
    virtual bool IsBossPhase() const { return false; }

protected:
    virtual void CallBegin() = 0;
    virtual void OnTick() = 0;
    virtual void OnEnded() = 0;

    std::shared_ptr<Level> _level;
    Engine::Ref<LevelSequence> _sequence;

private:
    int _index = 0;
    Engine::Event<> _onBegan;
    Engine::Event<> _onEnd;
};

} // namespace Morvane
