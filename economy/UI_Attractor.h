#pragma once
#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace Morvane {

// Where interface gem particles are drawn to (a gem counter, a card): its element's centre, in
// canvas units. A particle pulled by it turns towards it at `speed` units a second.
class UI_Attractor : public Engine::Component {
public:
    struct ForceField {
        glm::vec2 position{0.0f};
        float speed = 0.0f;
        float turn = 0.0f; // how fast a particle's heading turns to it, per second
    };
    static constexpr float DEFAULT_SPEED = 2400.0f;
    static constexpr float DEFAULT_TURN = 7.0f;

    // --- editor data
    float _speed = DEFAULT_SPEED;
    float _turn = DEFAULT_TURN;

    ForceField Field() const;
};

} // namespace Morvane
