/*
 * Chains the steps of a result screen through callbacks. The sequencer collects the steps below it
 * once and hands each a completion that leads to Next. A step shows its visuals and starts its
 * popup; if its turn ends with the pop, Done calls that completion, otherwise the chain rests
 * there. The buttons act on the level or phase objects when pressed, and some let a callback take
 * over that action.
 */
#include "ui/UI_Sequencer.h"

#include "combat/DefeatPhase.h"
#include "economy/GoToChestRoomPhase.h"
#include "flow/ITextLabel.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "ui/Popups.h"
#include "ui/UI_Button.h"

namespace Morvane {

namespace {
// Walks depth first, so the steps on an object come before those on its children. The cast is
// needed because ISequencable is separate from the component base.
void CollectSteps(const Engine::SceneObject& object, std::vector<ISequencable*>& out) {
    for (const auto& c : object.Components())
        if (auto* step = dynamic_cast<ISequencable*>(c.get())) out.push_back(step);
    for (const Engine::SceneObject* child : object.Children())
        CollectSteps(*child, out);
}
} // namespace

void UI_Sequencer::Initialize() {
    // Both OnCreated and Begin call this, whichever comes first; a second pass would list every
    // step twice.
    if (_initialized) return;
    _initialized = true;
    // Starting from the children leaves out components on the sequencer's own object.
    for (const Engine::SceneObject* child : Object().Children())
        CollectSteps(*child, _steps);
    const Engine::Ref<UI_Sequencer> self(this);
    for (ISequencable* step : _steps)
        step->Initialize([self] {
            if (UI_Sequencer* s = self.Get()) s->Next();
        });
}

void UI_Sequencer::Begin() {
    Initialize();
    // All are hidden before the first begins, since hiding it afterwards would undo its Begin.
    for (ISequencable* step : _steps)
        step->Hide();
    _index = 0;
    if (!_steps.empty()) _steps.front()->Begin();
}

void UI_Sequencer::Next() {
    ++_index;
    // After the last step nothing more begins: with three steps, the third one's completion moves
    // the index to 3 and stops there.
    if (_index >= 0 && static_cast<std::size_t>(_index) < _steps.size())
        _steps[static_cast<std::size_t>(_index)]->Begin();
}

void UI_SequenceStep::Begin() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(true);
    RectTransformScalePopup* popup = _scalePopup.Get();
    // Without a popup there is no completion to wait for, so a step that would end with it ends
    // now and the sequence does not stall.
    if (!popup) {
        if (EndsWithPopup()) Done();
        return;
    }
    // The popup may finish after this step is gone, so the callback checks a reference.
    const Engine::Ref<UI_SequenceStep> self(this);
    popup->Begin(_popSettings, [self] {
        if (UI_SequenceStep* s = self.Get(); s && s->EndsWithPopup()) s->Done();
    });
}

void UI_SequenceStep::Hide() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(false);
}

std::string UI_LevelCompletedLabel::TextFor(int levelNumber) {
    return "LEVEL " + std::to_string(levelNumber) + " Completed";
}

void UI_LevelCompletedLabel::SetText(ITextLabel* text) {
    _text = text;
}

void UI_LevelCompletedLabel::UpdateText() {
    const LevelManager* manager = LevelManager::Instance();
    // With no manager or level, the label keeps the text it had.
    if (!manager || !manager->Level()) return;
    if (ITextLabel* text = _text.Get()) text->SetText(TextFor(manager->Level()->LevelNumber()));
}

void UI_LevelCompletedLabel::Begin() {
    // The number is written before the base shows the visuals, so the label pops in with the right
    // text.
    UpdateText();
    UI_SequenceStep::Begin();
}

void UI_NextButton::SetRiding(bool riding) {
    if (Engine::Graphic* g = _foregroundImage.Get())
        g->SetColor(riding ? _ridingForeground : _normalForeground);
    if (Engine::Graphic* g = _contourImage.Get()) g->SetColor(riding ? _ridingContour : _normalContour);
    if (ITextLabel* text = _text.Get()) text->SetText("NEXT");
}

void UI_NextButton::OnEnabled() {
    if (UI_Button* button = _button.Get())
        _pressed = button->OnPressed().Add(
            [this] {
                // A set onNext replaces the default action; the level manager is asked only
                // without it.
                if (onNext)
                    onNext();
                else if (LevelManager* manager = LevelManager::Instance())
                    manager->GoToNextLevel();
            },
            this);
    if (Unlockables* unlockables = GetScene().FindObjectOfType<Unlockables>()) {
        _ride =
            unlockables->OnRide().Add([this](const std::shared_ptr<Unlockable>&) { SetRiding(true); }, this);
        _stopRiding = unlockables->OnStopRiding().Add([this] { SetRiding(false); }, this);
    }
}

void UI_NextButton::OnDisabled() {
    // The stored subscriptions are removed one by one, matching those made on enabling, so
    // enabling again does not double the handlers.
    if (UI_Button* button = _button.Get()) button->OnPressed().Remove(_pressed);
    if (Unlockables* unlockables = GetScene().FindObjectOfType<Unlockables>(true)) {
        unlockables->OnRide().Remove(_ride);
        unlockables->OnStopRiding().Remove(_stopRiding);
    }
}

void UI_NextButton::OnStart() {
    // Gives the normal colours and the text to start with; a ride announced later changes the
    // colours.
    SetRiding(false);
}

void UI_RestartButton::Begin() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(true);
    // The popup gets no completion, so popping in does not advance the sequence; the step waits
    // for the player.
    if (RectTransformScalePopup* popup = _scalePopup.Get()) popup->Begin(_popSettings);
}

void UI_RestartButton::Hide() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(false);
}

void UI_RestartButton::InvokeUp() {
    // The base goes first, so the click and the press events go out before the restart.
    UI_OLD_Button::InvokeUp();
    if (onRestart) {
        onRestart();
        return;
    }
    if (DefeatPhase* defeat = GetScene().FindObjectOfType<DefeatPhase>(true)) defeat->Restart();
}

void UI_NextPhaseButton::InvokeUp() {
    UI_OLD_Button::InvokeUp();
    // When no such phase is found, the release still plays its click and raises its events.
    if (GoToChestRoomPhase* phase = GetScene().FindObjectOfType<GoToChestRoomPhase>(true))
        phase->GoToNextPhase();
}

} // namespace Morvane
