#include "ads/UI_BonusLevelOffer.h"

#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

bool UI_BonusLevelOffer::CanShow() const {
    const LevelManager* manager = LevelManager::Instance();
    return manager && manager->Level() && manager->Level()->IsBonusLevel();
}

bool UI_BonusLevelOffer::IsShowing() const {
    return Object().ActiveInHierarchy();
}

void UI_BonusLevelOffer::Show(std::shared_ptr<Unlockable> character, Over onOver) {
    _onOver = std::move(onOver);
    _character = std::move(character);
    Object().SetActive(true);
}

void UI_BonusLevelOffer::Hide() {
    Object().SetActive(false);
}

void UI_BonusLevelOffer::Finish(bool enter) {
    // The offer is hidden before the callback runs: skipping begins the next level at once, and
    // when that one is a bonus level too its start screen shows this offer again, which must stay.
    // The callback is moved out for the same reason: showing again replaces it while it runs.
    Over onOver = std::move(_onOver);
    _onOver = nullptr;
    Hide();
    if (onOver) onOver(enter);
}

} // namespace Morvane
