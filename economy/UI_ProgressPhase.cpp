#include "economy/UI_ProgressPhase.h"

#include "ads/DVR.h"
#include "ads/RemoteConfig.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/settings/SettingsStore.h"

namespace Morvane {

namespace {
const Level* LevelJustWon() {
    const LevelManager* manager = LevelManager::Instance();
    return manager ? manager->Level().get() : nullptr;
}
} // namespace

int UI_ProgressPhase::ProgressionAmount() const {
    return static_cast<int>(DVR::Of(GetScene()).PROGRESSION_AMOUNT);
}

bool UI_ProgressPhase::IsFreeUnlock() const {
    const Level* level = LevelJustWon();
    const RemoteConfig* remote = RemoteConfig::Instance();
    const bool withVideo =
        remote ? remote->UnlockBonusLevelBossWithRv() : DVR::Of(GetScene()).UNLOCK_BONUS_LEVEL_BOSS_WITH_RV;
    return level && level->IsBonusLevel() && !withVideo;
}

void UI_ProgressPhase::OnCreated() {
    _hasClaimed = Settings().GetInt(HAS_CLAIMED_PROGRESS_PHASE_NAME, 0) == 1;
    _hasClaimedMonster = Settings().GetInt(HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME, 0) == 1;
}

void UI_ProgressPhase::Show() {
    const Level* level = LevelJustWon();
    const Unlockables* unlockables = Unlockables::Instance();
    if (level && level->IsBonusLevel())
        _unlockable = level->BonusLevelUnlockableCharacter();
    else
        _unlockable = unlockables ? unlockables->GetNextUnlockable() : nullptr;
    _level = level ? level->LevelNumber() : 0;
    _hasClaimed = false;
    _hasClaimedMonster = false;
    Save();
}

void UI_ProgressPhase::SetClaimed(bool skipped) {
    _hasClaimed = true;
    if (_unlockable && !skipped && !_unlockable->IsUnlocked())
        _unlockable->AddProgression(ProgressionAmount());
    if (_unlockable) _unlockable->Save();
    Save();
}

void UI_ProgressPhase::SetClaimedMonster() {
    _hasClaimedMonster = true;
    Save();
}

void UI_ProgressPhase::Reset() {
    _hasClaimed = false;
    _hasClaimedMonster = false;
    Save();
}

void UI_ProgressPhase::Save() {
    Settings().SetInt(HAS_CLAIMED_PROGRESS_PHASE_NAME, _hasClaimed ? 1 : 0);
    Settings().SetInt(HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME, _hasClaimedMonster ? 1 : 0);
}

} // namespace Morvane
