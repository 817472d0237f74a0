#pragma once
#include "platform/input/Input.h"

#include <glm/vec2.hpp>

namespace Engine {

// Sees every event fed to an Input as it is fed, before the input takes it in: what a recording of
// a run keeps. Each call stands for one Feed call from outside (the feeds an Input makes itself, a
// touch pressing the pointer button, are not reported again).
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void OnKeyFed(Key key, bool pressed) = 0;
    virtual void OnPointerFed(glm::vec2 position) = 0;
    virtual void OnPointerButtonFed(int button, bool pressed, glm::vec2 position) = 0;
    virtual void OnTouchFed(int fingerId, TouchPhase phase, glm::vec2 position) = 0;
};

} // namespace Engine
