#pragma once
#include "app/IAutoplay.h"

#include <glm/vec2.hpp>

namespace Morvane {

// The least autoplay: on every start screen it presses in the middle of the screen, drags up by
// a fifth of the screen's height over a few frames and lets go, which begins the ride. It does not
// steer, shoot or tap; fights play out as the weapons decide.
class DragToStartAutoplay : public IAutoplay {
public:
    void BeforeFrame(Engine::Scene& scene) override;

private:
    // Frames into the current drag; -1 when no drag is under way.
    int _frame = -1;
    glm::vec2 _start{0.0f};
};

} // namespace Morvane
