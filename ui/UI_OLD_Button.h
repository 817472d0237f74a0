#pragma once
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

#include <functional>
#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

class UIAnimation;

// The older button of the result screens: the press shows its animation and raises OnDown when
// that is done; the release (wherever the pointer is) hides it and, when that is done, plays the
// click, raises OnPressed, then OnUp. Derived buttons add their action in InvokeUp after the base.
class UI_OLD_Button : public Engine::PointerComponent {
public:
    Engine::Ref<UIAnimation> _animation;
    std::shared_ptr<const Engine::Template> _audio; // a pooled sound

    Engine::Event<>& OnDown() { return _onDown; }
    Engine::Event<>& OnUp() { return _onUp; }
    std::function<void()> OnPressed;

    virtual void InvokeDown();
    virtual void InvokeUp();
    void OnPointerDown(const Engine::PointerEvent&) override;
    void OnPointerUp(const Engine::PointerEvent&) override;
    // A scroll taking the press away does not complete it.
    void OnPointerCancel(const Engine::PointerEvent&) override;

private:
    Engine::Event<> _onDown;
    Engine::Event<> _onUp;
};

} // namespace Morvane
