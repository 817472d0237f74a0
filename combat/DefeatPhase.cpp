/*
 * Shows the defeat screen for as long as the phase lasts and reports a retry to analytics. The
 * retry subscription is made at the beginning and dropped at the end.
 */
#include "combat/DefeatPhase.h"

#include "ads/VanticEvents.h"
#include "flow/LevelManager.h"
#include "flow/UI_Phase.h"
#include "ui/UI_Defeat.h"

namespace Morvane {

Engine::Event<>& DefeatPhase::OnBeginGlobal() {
    // One event shared by all defeat phases and created on first use, so listeners can subscribe
    // before a phase exists.
    static Engine::Event<> event;
    return event;
}

void DefeatPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}

void DefeatPhase::SetDefeat(UI_Defeat* defeat) {
    _defeat = defeat;
}

void DefeatPhase::CallBegin() {
    OnBeginGlobal().Raise();
    Unsubscribe(); // a phase begun twice without ending listens once
    if (UI_Defeat* defeat = _defeat.Get()) {
        // Kept apart from _defeat, so replacing the screen during the phase still unsubscribes
        // from the old one.
        _subscribed = defeat;
        _retrySubscription = defeat->OnRetry().Add([this] { OnRetry(); }, this);
    }
    if (UI_Phase* ui = _phaseUI.Get()) ui->Show();
    if (UI_Defeat* defeat = _defeat.Get()) defeat->Show();
}

void DefeatPhase::OnRetry() {
    if (VanticEvents* events = VanticEvents::Instance()) {
        events->LevelFailed();
        events->LevelDuration();
    }
}

void DefeatPhase::OnEnded() {
    Unsubscribe();
    if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
}

void DefeatPhase::Unsubscribe() {
    if (UI_Defeat* defeat = _subscribed.Get()) defeat->OnRetry().Remove(_retrySubscription);
    _subscribed = nullptr;
    _retrySubscription = {};
}

void DefeatPhase::Restart() {
    if (LevelManager* manager = LevelManager::Instance()) manager->Restart();
}

} // namespace Morvane
