/*
 * Shows and hides a hint object as a start phase begins and ends. The phase's events lead to Begin
 * and Stop; Begin either shows the hint or starts a countdown routine whose end shows it. `_delay`
 * holds the one countdown, so starting another or showing the hint cancels the old one first.
 */
#include "ui/UI_Tutorial.h"

#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/TapToBeginPhase.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void UI_Tutorial::OnCreated() {
    if (!_manager) _manager = LevelManager::Instance();
    SetVisible(false);
}

void UI_Tutorial::OnEnabled() {
    TapToBeginPhase* tap = _tap.Get();
    if (!tap) return;
    Phase& phase = *tap;
    _began = phase.OnBegan().Add([this] { Begin(); }, this);
    _ended = phase.OnEnd().Add([this] { Stop(); }, this);
}

void UI_Tutorial::OnDisabled() {
    if (TapToBeginPhase* tap = _tap.Get()) {
        Phase& phase = *tap;
        phase.OnBegan().Remove(_began);
        phase.OnEnd().Remove(_ended);
    }
    // Routines of a disabled object have stopped already; forget the handle.
    _delay = {};
}

void UI_Tutorial::Begin() {
    const LevelManager* manager = _manager.Get();
    if (!manager || !manager->Level()) return;
    StopDelay();
    _shouldTutorial = true;
    if (_startTutorialAtStart)
        TutorialOn();
    else
        TutorialOff(true);
}

void UI_Tutorial::TutorialOn() {
    StopDelay();
    SetVisible(true);
}

void UI_Tutorial::TutorialOff(bool startCount) {
    SetVisible(false);
    if (startCount) TryStart();
}

// Level 1 waits `_waitFirstLevel`; level 4, say, waits `_waitOtherLevel`, and so does a missing
// manager or level. A wait of zero or less shows the hint at once without a routine.
void UI_Tutorial::TryStart() {
    StopDelay();
    const LevelManager* manager = _manager.Get();
    const bool first = manager && manager->Level() && manager->Level()->LevelNumber() == 1;
    const float wait = first ? _waitFirstLevel : _waitOtherLevel;
    if (wait <= 0.0f)
        TutorialOn();
    else
        _delay = StartRoutine(Delay(wait));
}

// Cancels a countdown but, unlike Stop, leaves a visible hint and `_shouldTutorial` as they are.
void UI_Tutorial::TryStop() {
    StopDelay();
}

void UI_Tutorial::Stop() {
    SetVisible(false);
    _shouldTutorial = false;
    StopDelay();
}

bool UI_Tutorial::Showing() const {
    const Engine::SceneObject* visuals = _visuals.Get();
    return visuals && visuals->ActiveSelf();
}

void UI_Tutorial::SetVisible(bool visible) {
    if (Engine::SceneObject* visuals = _visuals.Get(); visuals && visuals->ActiveSelf() != visible)
        visuals->SetActive(visible);
}

void UI_Tutorial::StopDelay() {
    if (_delay) StopRoutine(_delay);
    _delay = {};
}

Engine::Routine UI_Tutorial::Delay(float seconds) {
    co_await Engine::Wait(seconds);
    // Cleared first because TutorialOn calls StopDelay, which would otherwise try to stop the very
    // routine that is running here.
    _delay = {};
    TutorialOn();
}

} // namespace Morvane
