/*
 * Rebuilds the label text when the level manager announces a level, between enable and disable;
 * subclasses supply the number.
 */
#include "flow/LevelLabel.h"

#include "flow/Level.h"
#include "flow/LevelManager.h"

namespace Morvane {

void LevelLabel::SetLevelManager(LevelManager* manager) {
    _levelManager = manager;
}

void LevelLabel::OnEnabled() {
    LevelManager* manager = _levelManager.Get();
    if (!manager) return;
    _subscription =
        manager->OnLevelUpdated().Add([this](const std::shared_ptr<Level>& level) { Show(level); }, this);
    // A level announced before this label was enabled would otherwise stay unseen until the next
    // update.
    if (ShowsAtEnable() && manager->Level()) Show(manager->Level());
}

void LevelLabel::OnDisabled() {
    if (LevelManager* manager = _levelManager.Get()) manager->OnLevelUpdated().Remove(_subscription);
    _subscription = {};
}

void LevelLabel::Show(const std::shared_ptr<Level>& level) {
    if (level) _text = _label + std::to_string(NumberFor(*level));
}

int CurrentLevelLabel::NumberFor(const Level& level) const {
    return level.LevelNumber();
}

int NextLevelLabel::NumberFor(const Level& level) const {
    // After four beaten levels LevelNumber is 5, so this gives 6.
    return level.LevelNumber() + 1;
}

} // namespace Morvane
