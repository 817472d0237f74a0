#pragma once
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

#include <functional>
#include <glm/vec2.hpp>

namespace Morvane {

class UI_ButtonAnimationResponse;

// The game's button: a press animates it down, a release animates it up, and the press counts
// (OnUp, then OnPressed) only when the up animation has finished, so every action waits for its
// button's feedback. Sliding off before letting go cancels the press.
//
// On a canvas element the canvas delivers the pointer. A button on an object without a rectangle
// (code that places it by pixels, origin bottom-left) reads the primary pointer itself before the
// frame's ticks.
class UI_Button : public Engine::PointerComponent {
public:
    UI_Button() = default;
    UI_Button(glm::vec2 min, glm::vec2 max) : _min(min), _max(max) {}

    void SetAnimation(UI_ButtonAnimationResponse* animation);
    // A press is in progress and the pointer has not left the button.
    bool Inside() const { return _inside; }
    // Whether a screen point (pixels) is on the button.
    bool Contains(glm::vec2 point) const;
    void SetRect(glm::vec2 min, glm::vec2 max) {
        _min = min;
        _max = max;
    }

    Engine::Event<>& OnDown() { return _onDown; }
    Engine::Event<>& OnUp() { return _onUp; }
    Engine::Event<>& OnPressed() { return _onPressed; }

    void PointerDown();
    void PointerExit();
    void PointerUp();
    void InvokePressed();

    void OnPointerDown(const Engine::PointerEvent&) override { PointerDown(); }
    void OnPointerExit(const Engine::PointerEvent&) override { PointerExit(); }
    void OnPointerUp(const Engine::PointerEvent&) override { PointerUp(); }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ReadPointer();

    glm::vec2 _min{0.0f};
    glm::vec2 _max{0.0f};
    bool _inside = false;
    bool _onCanvas = false;
    Engine::Ref<UI_ButtonAnimationResponse> _animation;
    Engine::Subscription _beforeTicks;
    Engine::Event<> _onDown;
    Engine::Event<> _onUp;
    Engine::Event<> _onPressed;
};

} // namespace Morvane
