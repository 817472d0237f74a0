/*
 * Runs the ride's start and end: beginning raises the global event, shows the UI and then reports
 * the progression start, while ending hides the UI again.
 */
#include "flow/MainPhase.h"

#include "flow/Level.h"
#include "flow/UI_Phase.h"
#include "platform/core/Scene.h"
#include "platform/service/Analytics.h"

#include <string>

namespace Morvane {

Engine::Event<>& MainPhase::OnBeginGlobal() {
    static Engine::Event<> event;
    return event;
}

void MainPhase::SetPhaseUI(UI_Phase* ui) {
    _phase = ui;
}

void MainPhase::CallBegin() {
    OnBeginGlobal().Raise();
    if (UI_Phase* ui = _phase.Get()) ui->ShowInstantly();
    // Without a level the start is reported as number 0.
    const int number = _level ? _level->LevelNumber() : 0;
    GetScene().Service<Engine::Analytics>().TrackProgressionEvent(Engine::Analytics::ProgressionStatus::Start,
                                                                  std::to_string(number), 0);
}

void MainPhase::OnEnded() {
    if (UI_Phase* ui = _phase.Get()) ui->HideInstantly();
}

} // namespace Morvane
