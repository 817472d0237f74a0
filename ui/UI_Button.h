#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/vec2.hpp>

namespace Morvane {

// A pointer-driven button over a screen rectangle (pixels, origin bottom-left). A press counts only
// when the pointer is released without having left the button. Until the canvas delivers pointer
// events, the button reads the primary pointer itself, before the frame's ticks, so every component
// that asks `Inside` during the frame sees this frame's pointer. The press animation is not there
// yet: the up animation completes at once.
class UI_Button : public Engine::Component {
public:
    UI_Button() = default;
    UI_Button(glm::vec2 min, glm::vec2 max) : _min(min), _max(max) {}

    // A press is in progress and the pointer has not left the button.
    bool Inside() const { return _inside; }
    bool Contains(glm::vec2 point) const;
    void SetRect(glm::vec2 min, glm::vec2 max) {
        _min = min;
        _max = max;
    }

    Engine::Event<>& OnDown() { return _onDown; }
    Engine::Event<>& OnUp() { return _onUp; }
    Engine::Event<>& OnPressed() { return _onPressed; }

    // Pointer events, as the canvas will deliver them.
    void PointerDown();
    void PointerExit();
    void PointerUp();
    void InvokePressed();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ReadPointer();

    glm::vec2 _min{0.0f};
    glm::vec2 _max{0.0f};
    bool _inside = false;
    Engine::Subscription _beforeTicks;
    Engine::Event<> _onDown;
    Engine::Event<> _onUp;
    Engine::Event<> _onPressed;
};

} // namespace Morvane
