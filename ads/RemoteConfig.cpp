/*
 * Each switch comes from its editor field only when both runningInEditor and its own override flag
 * are set; otherwise the value fixed in DVR answers.
 */
#include "ads/RemoteConfig.h"

#include "ads/DVR.h"

namespace Morvane {

bool RemoteConfig::EnterBonusLevelWithRv() const {
    if (runningInEditor && overrideEnterBonusLevelWithRv) return enterBonusLevelWithRv;
    return DVR::Of(GetScene()).ENTER_BONUS_LEVEL_WITH_RV;
}

bool RemoteConfig::UnlockBonusLevelBossWithRv() const {
    if (runningInEditor && overrideUnlockBonusLevelBossWithRv) return unlockBonusLevelBossWithRv;
    return DVR::Of(GetScene()).UNLOCK_BONUS_LEVEL_BOSS_WITH_RV;
}

} // namespace Morvane
