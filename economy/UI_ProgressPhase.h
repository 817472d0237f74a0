#pragma once
#include "platform/core/Component.h"

#include <memory>

namespace Morvane {

class Unlockable;

// The progress screen between a won level and the next. For now the model under it: whether it was
// claimed (kept in stored settings, so a game closed on an unclaimed screen comes back to it), the
// unlockable it advances (a bonus level's own, else the next of the progression) and the step a
// claim adds to it (the remote "I_PROGRESSION_AMOUNT"). The silhouette, the earned gems and the
// video offer come with the screen.
class UI_ProgressPhase : public Engine::Component {
public:
    static constexpr const char* HAS_CLAIMED_PROGRESS_PHASE_NAME = "Has_Claimed_Progress_Phase";
    static constexpr const char* HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME =
        "Has_Claimed_Monster_Progress_Phase";

    bool HasClaimed() const { return _hasClaimed; }
    bool HasClaimedMonster() const { return _hasClaimedMonster; }

    // The unlockable this showing advances, or none (everything unlocked).
    const std::shared_ptr<Unlockable>& GetUnlockable() const { return _unlockable; }
    // The number of the level just won.
    int WonLevel() const { return _level; }
    // The progress a claim adds to the unlockable.
    int ProgressionAmount() const;
    // The unlockable is offered for free: a bonus level's, while the remote switch does not ask a
    // video for it.
    bool IsFreeUnlock() const;

    // The phase begins: the screen is open and not claimed, and it takes the unlockable to advance.
    void Show();
    // The claim: the step goes to the unlockable unless its unlock was skipped or it is already
    // unlocked; the unlockable and both flags are saved.
    void SetClaimed(bool skipped = false);
    void SetClaimedMonster();
    // Clears both flags and saves them.
    void Reset();
    void Save();

    void OnCreated() override;

private:
    bool _hasClaimed = false;
    bool _hasClaimedMonster = false;
    std::shared_ptr<Unlockable> _unlockable;
    int _level = 0;
};

} // namespace Morvane
