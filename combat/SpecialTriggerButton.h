#pragma once
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace Morvane {

// A tester hook: its key begins this object's encounter with the current fighter.
class SpecialTriggerButton : public Engine::Component {
public:
    void SetKey(Engine::Key key) { _key = key; }

    void OnUpdate() override;

private:
    Engine::Key _key = Engine::Key::None; // none: the hook is off
};

} // namespace Morvane
