#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine {
class PathSpline;
}

namespace Morvane {

class Mover;

// Stand-in for the rider facade until the characters and their states are built: it finds the
// rider's mover, gives it the level path, and counts the calls that would start the boss
// encounter, so the path's end can be seen to reach it.
class Character : public Engine::Component {
public:
    Mover* GetMover() const { return _mover.Get(); }
    void SetMover(Mover* mover);

    // Looks up the sibling components (here: the mover).
    void InitializeComponents();
    // The level path and the level's sideways limits.
    void Initialize(Engine::PathSpline* path, float min, float max);
    // Would switch the rider to its boss state.
    void LevelBoss() { ++_levelBossCalls; }
    int LevelBossCalls() const { return _levelBossCalls; }

    void OnCreated() override { InitializeComponents(); }

private:
    Engine::Ref<Mover> _mover;
    int _levelBossCalls = 0;
};

} // namespace Morvane
