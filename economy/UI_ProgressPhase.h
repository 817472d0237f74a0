#pragma once
#include "platform/core/Component.h"

namespace Morvane {

// The progress screen between a won level and the next. For now only whether it was claimed (kept
// in stored settings, so a game closed on an unclaimed screen comes back to it); the unlock
// progress, the earned gems and the video offer come with the economy.
class UI_ProgressPhase : public Engine::Component {
public:
    static constexpr const char* HAS_CLAIMED_PROGRESS_PHASE_NAME = "Has_Claimed_Progress_Phase";
    static constexpr const char* HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME =
        "Has_Claimed_Monster_Progress_Phase";

    bool HasClaimed() const { return _hasClaimed; }
    bool HasClaimedMonster() const { return _hasClaimedMonster; }

    // The phase begins: the screen is open and not claimed.
    void Show();
    // Clears both flags and saves them.
    void Reset();
    void Save();

    void OnCreated() override;

private:
    bool _hasClaimed = false;
    bool _hasClaimedMonster = false;
};

} // namespace Morvane
