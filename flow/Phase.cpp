/*
 * Wraps the subclass steps, storing level and sequence before CallBegin because that step may
 * already read them.
 */
#include "flow/Phase.h"

#include "flow/Level.h"
#include "flow/LevelSequence.h"

namespace Morvane {

void Phase::Begin(std::shared_ptr<Level> level, LevelSequence& sequence) {
    _level = std::move(level);
    _sequence = &sequence;
    CallBegin();
    _onBegan.Raise();
}

void Phase::End() {
    OnEnded();
    _onEnd.Raise();
}

} // namespace Morvane
