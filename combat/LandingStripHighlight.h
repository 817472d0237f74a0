#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/service/ObservableValue.h"

#include <glm/vec4.hpp>

namespace Morvane {

class LandingStripSegment;

// Lights the multiplier of the segment the thrown boss has reached: its label turns gold while
// the shared multiplier is this segment's, and back to its own colour once the boss goes further
// (or the next level starts the strip again).
class LandingStripHighlight : public Engine::Component {
public:
    glm::vec4 litColor{1.0f, 0.85f, 0.2f, 1.0f};
    glm::vec4 restColor{1.0f, 1.0f, 1.0f, 1.0f};

    void SetSegment(LandingStripSegment* segment) { _segment = segment; }
    void SetMultiplier(Engine::ObservableValue<int>* multiplier) { _multiplier = multiplier; }
    bool Lit() const { return _lit; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Refresh(int shared);

    Engine::Ref<LandingStripSegment> _segment;
    Engine::Ref<Engine::ObservableValue<int>> _multiplier;
    bool _lit = false;
    bool _listening = false;
};

} // namespace Morvane
