/*
 * Keeps step counters whose changes all end in UpdateProgress, which clamps the count, works out
 * the fraction and then tells the listeners. The derived counters only connect an event, a victory
 * or a button release, to Increment.
 */
#include "economy/Progress.h"

#include "combat/MonsterEncounter.h"
#include "ui/UI_OLD_Button.h"

#include <algorithm>

namespace Morvane {

void Progress::Initialize(int total) {
    Current = 0;
    Total = total;
    UpdateProgress();
}

void Progress::Increment() {
    // At the total the step is dropped, but listeners are still told.
    if (Current < Total) ++Current;
    UpdateProgress();
}

void Progress::Decrement() {
    if (Current > 0) --Current;
    UpdateProgress();
}

float Progress::CalculatePercentage() const {
    if (Total <= 0) return 0.0f;
    return std::clamp(static_cast<float>(Current) / static_cast<float>(Total), 0.0f, 1.0f);
}

void Progress::UpdateProgress() {
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    Current = std::clamp(Current, 0, std::max(Total, 0));
    Percentage = CalculatePercentage();
    _onUpdated.Raise(*this);
}

void MonsterProgress::OnEnabled() {
    // The check prevents a second subscription, which would count each victory twice.
    if (!_victory) _victory = MonsterEncounter::OnVictory().Add([this] { Increment(); }, this);
}

void MonsterProgress::OnDisabled() {
    MonsterEncounter::OnVictory().Remove(_victory);
    _victory = {};
}

void ButtonClickProgress::SetButton(UI_OLD_Button* button) {
    // Leaves the old button before taking the new one, so a replaced button no longer counts.
    if (UI_OLD_Button* old = _button.Get(); old && _released) old->OnUp().Remove(_released);
    _button = button;
    _released = button ? button->OnUp().Add([this] { Increment(); }, this) : Engine::Subscription{};
}

void ButtonClickProgress::OnDestroyed() {
    SetButton(nullptr);
}

void ProgressInitializer::OnStart() {
    if (Progress* progress = _progress.Get()) {
        progress->Current = 0;
        progress->Total = _total;
        progress->UpdateProgress();
    }
}

} // namespace Morvane
