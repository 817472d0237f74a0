/*
 * Plays a button's down and up feedback and reports when it is done. The null kind reports at
 * once, the single-popup kinds hand the completion to their popup, and the three-part kind chains
 * its popups on the way down and resets them together on the way up.
 */
#include "ui/UI_ButtonAnimationResponse.h"

#include "ui/Popups.h"

namespace Morvane {

void UI_ButtonNullAnimationResponse::AnimateDown(Completed onCompleted) {
    if (onCompleted) onCompleted();
}

void UI_ButtonNullAnimationResponse::AnimateUp(Completed onCompleted) {
    if (onCompleted) onCompleted();
}

void UI_ButtonTransformScaleAnimationResponse::AnimateDown(Completed onCompleted) {
    if (RectTransformScalePopup* p = _popup.Get())
        p->Begin(_downSettings, std::move(onCompleted));
    else if (onCompleted)
        onCompleted();
}

void UI_ButtonTransformScaleAnimationResponse::AnimateUp(Completed onCompleted) {
    // Without a popup the completion runs at once: the button raises its press events from it, so
    // dropping it would lose the press.
    if (RectTransformScalePopup* p = _popup.Get())
        p->Begin(_upSettings, std::move(onCompleted));
    else if (onCompleted)
        onCompleted();
}

void UI_ButtonTransformPositionAnimationResponse::AnimateDown(Completed onCompleted) {
    if (RectTransformPositionPopup* p = _popup.Get())
        p->BeginPopup(_downSettings, std::move(onCompleted));
    else if (onCompleted)
        onCompleted();
}

void UI_ButtonTransformPositionAnimationResponse::AnimateUp(Completed onCompleted) {
    if (RectTransformPositionPopup* p = _popup.Get())
        p->BeginPopup(_upSettings, std::move(onCompleted));
    else if (onCompleted)
        onCompleted();
}

void UI_Button3TransformScaleAnimationResponse::AnimateDown(Completed onCompleted) {
    _onCompleted = std::move(onCompleted);
    const Engine::Ref<UI_Button3TransformScaleAnimationResponse> self(this);
    const auto finish = [self] {
        UI_Button3TransformScaleAnimationResponse* r = self.Get();
        if (!r) return;
        // Taken out and cleared before the call, so an action that starts another press does not
        // have its new completion wiped afterwards.
        Completed done = std::move(r->_onCompleted);
        r->_onCompleted = nullptr;
        if (done) done();
    };
    // The steps are built last to first because each captures the one after it. A missing part is
    // skipped: without _popup2, the first popup's end leads straight to the third.
    const auto third = [self, finish] {
        if (auto* r = self.Get(); r && r->_popup3.Get())
            r->_popup3.Get()->Begin(r->_downSettings, finish);
        else
            finish();
    };
    const auto second = [self, third] {
        if (auto* r = self.Get(); r && r->_popup2.Get())
            r->_popup2.Get()->Begin(r->_downSettings, third);
        else
            third();
    };
    if (RectTransformScalePopup* p = _popup.Get())
        p->Begin(_downSettings, second);
    else
        second();
}

void UI_Button3TransformScaleAnimationResponse::AnimateUp(Completed onCompleted) {
    for (auto* p : {_popup.Get(), _popup2.Get(), _popup3.Get()})
        if (p) {
            // Stopped first, so a pop still under way does not change the scale again after the
            // reset.
            p->StopAnimation();
            p->ResetTo1();
        }
    if (onCompleted) onCompleted();
}

} // namespace Morvane
