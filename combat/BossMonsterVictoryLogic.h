#pragma once
#include "combat/MonsterVictoryLogic.h"
#include "platform/core/Handle.h"

namespace Morvane {

class WaitTime;

// The boss beaten: the rider idles, then celebrates and the level goes to its victory.
class BossMonsterVictoryLogic : public MonsterVictoryLogic {
public:
    // The delay component; the WaitTime on the same object when not set.
    void SetWait(WaitTime* wait);
    void SetWaitBeforeVictory(float seconds) { _waitBeforeVictory = seconds; }

    void Victory() override;
    void ActivateVictory();

    void OnCreated() override;

private:
    Engine::Ref<WaitTime> _wait;
    float _waitBeforeVictory = 2.0f;
};

} // namespace Morvane
