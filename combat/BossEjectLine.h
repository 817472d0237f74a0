#pragma once
#include "data/GradientKey.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/service/ObservableValue.h"
#include "platform/tween/Tweens.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {
class Rigidbody;
class SceneObject;
} // namespace Engine

namespace Morvane {

class LandingStripSegment;
class Monster;

// The boss landing strip: a row of multiplier segments behind the boss. Before its first tick it
// orders the segments by their editor multipliers and renumbers them x1..xN, tinting them along
// the rainbow. Eject throws a beaten boss's ragdoll in one jump arc from where it stands towards
// the far end of the strip; the segments it touches raise the shared multiplier.
class BossEjectLine : public Engine::Component {
public:
    // --- editor data
    void SetSegments(std::vector<LandingStripSegment*> segments);
    GradientKeys rainbow;
    Engine::Ref<Engine::ObservableValue<int>> multiplier;
    Engine::Ref<Engine::SceneObject> launchStart;
    Engine::Ref<Engine::SceneObject> launchEnd;
    float launchHeight = 5.0f;
    // Scene units per second along the whole strip: every throw takes the same time.
    float ejectSpeed = 15.0f;
    // Random impulse ranges (min, max) for every limb but the first.
    glm::vec2 forwardForceRange{0.0f, 0.0f};
    glm::vec2 upForceRange{0.0f, 0.0f};

    // The segments in strip order (sorted once the strip has started).
    const std::vector<Engine::Ref<LandingStripSegment>>& Segments() const { return _segments; }

    // Sorts and numbers the segments; runs before the first tick, and again on request.
    void Prepare();

    // Resets the shared multiplier to 1, switches the monster's ragdoll to physics, scatters its
    // limbs and moves the ragdoll to Lerp(launchStart, launchEnd, distanceFactor clamped to
    // 0..1) in one arc. onOver runs when the arc lands (at once when the monster has no ragdoll).
    void Eject(Monster& monster, float distanceFactor, std::function<void()> onOver);

    // Where the last throw lands, and how long it flies.
    glm::vec3 LastTarget() const { return _lastTarget; }
    float LastDuration() const { return _lastDuration; }
    float Duration() const;

    void OnStart() override;

private:
    std::vector<Engine::Ref<LandingStripSegment>> _segments;
    Engine::MaterialPropertyBlock _rainbowBlock;
    std::vector<Engine::Rigidbody*> _bodies; // scratch for Eject
    glm::vec3 _lastTarget{0.0f};
    float _lastDuration = 0.0f;
};

} // namespace Morvane
