#include "economy/UI_ProgressPhase.h"

#include "platform/settings/SettingsStore.h"

namespace Morvane {

void UI_ProgressPhase::OnCreated() {
    _hasClaimed = Settings().GetInt(HAS_CLAIMED_PROGRESS_PHASE_NAME, 0) == 1;
    _hasClaimedMonster = Settings().GetInt(HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME, 0) == 1;
}

void UI_ProgressPhase::Show() {
    _hasClaimed = false;
    _hasClaimedMonster = false;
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
