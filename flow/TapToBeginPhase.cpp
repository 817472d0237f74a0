#include "flow/TapToBeginPhase.h"

#include "ads/UI_BonusLevelOffer.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/TouchInput.h"
#include "flow/UI_Phase.h"
#include "meta/UIGallery.h"
#include "ui/UI_Button.h"

#include <glm/geometric.hpp>

namespace Morvane {

void TapToBeginPhase::SetTouchInput(TouchInput* touch) {
    _touchInput = touch;
}
void TapToBeginPhase::SetPhaseUI(UI_Phase* ui) {
    _phaseUI = ui;
}
void TapToBeginPhase::SetButton(UI_Button* button) {
    _button = button;
}
void TapToBeginPhase::SetBonusLevelOffer(UI_BonusLevelOffer* offer) {
    bonusLevelOffer = offer;
}

void TapToBeginPhase::CallBegin() {
    _startPending = true;
    UI_Phase* ui = _phaseUI.Get();
    UI_BonusLevelOffer* offer = bonusLevelOffer.Get();
    if (!offer || !offer->CanShow()) {
        if (ui) ui->Show();
        return;
    }
    if (ui) ui->Hide();
    // The offer may outlive this phase's object; the callback checks that it is still there.
    offer->Show(_level ? _level->BonusLevelUnlockableCharacter() : nullptr,
                [self = Engine::Ref<TapToBeginPhase>(this)](bool enter) {
                    if (TapToBeginPhase* phase = self.Get()) phase->OnBonusLevelOver(enter);
                });
}

void TapToBeginPhase::OnBonusLevelOver(bool enter) {
    if (enter) {
        if (UI_Phase* ui = _phaseUI.Get()) ui->Show();
        return;
    }
    if (LevelManager* manager = LevelManager::Instance()) manager->GoToNextLevel();
}

void TapToBeginPhase::OnTick() {
    const UI_BonusLevelOffer* offer = bonusLevelOffer.Get();
    const UIGallery* gallery = UIGallery::Instance();
    if ((offer && offer->IsShowing()) || (gallery && gallery->IsOpened())) {
        _startPending = true;
        return;
    }
    const TouchInput* touch = _touchInput.Get();
    if (!touch) return;
    const glm::vec2 pointer = touch->MousePosition();
    // A finger may already be down when the screen opens or the offer closes: the first frame
    // that listens takes the start from where it is, so holding it still never begins the ride.
    if (_startPending || touch->Tapped() || touch->Released()) {
        _startPending = false;
        _startPosition = pointer;
        return;
    }
    if (!touch->Holding()) return;
    const UI_Button* button = _button.Get();
    if (glm::distance(_startPosition, pointer) >= _requiredDistance && !(button && button->Inside())) {
        _startPosition = pointer;
        GoToMainPhase();
    }
}

void TapToBeginPhase::OnEnded() {
    if (UI_Phase* ui = _phaseUI.Get()) ui->Hide();
    if (UI_BonusLevelOffer* offer = bonusLevelOffer.Get(); offer && offer->IsShowing()) offer->Hide();
}

void TapToBeginPhase::GoToMainPhase() {
    if (LevelSequence* sequence = _sequence.Get()) sequence->SetState<MainPhase>();
}

} // namespace Morvane
