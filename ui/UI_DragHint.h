#pragma once
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace Morvane {

// Moves its interface element (the hint's hand) from side to side while it is shown, the way a
// finger drags to steer; the element is back at its place whenever it is hidden.
class UI_DragHint : public Engine::Component {
public:
    float amplitude = 170.0f; // reference units to each side
    float period = 1.6f;      // seconds for a swing there and back, in real time

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    glm::vec2 _home{0.0f};
    float _time = 0.0f;
    bool _placed = false;
};

} // namespace Morvane
