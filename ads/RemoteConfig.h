#pragma once
#include "flow/SingletonBase.h"

namespace Morvane {

// Answers the two remote switches of the bonus level. While the game runs as a development build
// (the composition root sets `runningInEditor`), a developer may override either switch with the
// editor fields; in a device build the override flags are ignored even when set.
class RemoteConfig : public SingletonBase<RemoteConfig> {
public:
    // --- editor data
    bool overrideEnterBonusLevelWithRv = false;
    bool enterBonusLevelWithRv = false;
    bool overrideUnlockBonusLevelBossWithRv = false;
    bool unlockBonusLevelBossWithRv = false;

    // --- composition root: true only in a development build
    bool runningInEditor = false;

    // Entering a bonus level costs a rewarded video.
    bool EnterBonusLevelWithRv() const;
    // Unlocking a bonus level's boss costs a rewarded video.
    bool UnlockBonusLevelBossWithRv() const;
};

} // namespace Morvane
