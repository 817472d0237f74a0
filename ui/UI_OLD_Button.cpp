/*
 * Passes a button's press and release through an optional animation, with InvokeDown or InvokeUp
 * as its completion; without an animation they run at once. A cancel hides the animation with no
 * completion, so no release is announced.
 */
#include "ui/UI_OLD_Button.h"

#include "combat/PooledSound.h"
#include "ui/UIAnimation.h"

namespace Morvane {

void UI_OLD_Button::OnPointerDown(const Engine::PointerEvent&) {
    // The completion may run after the button is gone, so it captures a reference and checks it
    // instead of capturing this.
    const Engine::Ref<UI_OLD_Button> self(this);
    const auto done = [self] {
        if (UI_OLD_Button* b = self.Get()) b->InvokeDown();
    };
    if (UIAnimation* animation = _animation.Get())
        animation->Show(done);
    else
        done();
}

void UI_OLD_Button::OnPointerUp(const Engine::PointerEvent&) {
    const Engine::Ref<UI_OLD_Button> self(this);
    const auto done = [self] {
        if (UI_OLD_Button* b = self.Get()) b->InvokeUp();
    };
    if (UIAnimation* animation = _animation.Get())
        animation->Hide(done);
    else
        done();
}

void UI_OLD_Button::OnPointerCancel(const Engine::PointerEvent&) {
    if (UIAnimation* animation = _animation.Get()) animation->Hide();
}

void UI_OLD_Button::InvokeDown() {
    _onDown.Raise();
}

void UI_OLD_Button::InvokeUp() {
    if (_audio) PlayPooledSound(GetScene(), *_audio);
    if (OnPressed) OnPressed();
    _onUp.Raise();
}

} // namespace Morvane
