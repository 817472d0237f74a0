/*
 * Orders and colours the multiplier segments of a strip, then throws a boss's ragdoll along it.
 * Prepare runs from OnStart and leaves the segments sorted, numbered and tinted. Eject resets the
 * shared multiplier, pushes the limbs with random impulses and hands the ragdoll to a jump tween,
 * whose end reports back through onOver.
 */
#include "combat/BossEjectLine.h"

#include "combat/LandingStripSegment.h"
#include "combat/Monster.h"
#include "flow/Debugger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Morvane {

void BossEjectLine::SetSegments(std::vector<LandingStripSegment*> segments) {
    _segments.clear();
    for (LandingStripSegment* segment : segments)
        _segments.emplace_back(segment);
}

void BossEjectLine::OnStart() {
    Prepare();
}

void BossEjectLine::Prepare() {
    // Empty entries would shift the numbering; they are dropped.
    std::erase_if(_segments, [](const Engine::Ref<LandingStripSegment>& s) { return !s; });
    // Stable, so segments with equal editor values keep their list order.
    std::stable_sort(_segments.begin(), _segments.end(),
                     [](const Engine::Ref<LandingStripSegment>& a,
                        const Engine::Ref<LandingStripSegment>& b) { return a->multiplier < b->multiplier; });
    const float count = static_cast<float>(_segments.size());
    for (std::size_t i = 0; i < _segments.size(); ++i) {
        LandingStripSegment& segment = *_segments[i];
        segment.SetMultiplier(static_cast<int>(i) + 1);
        // Dividing by the count keeps the last segment short of the gradient's end: four segments
        // sample 0, 0.25, 0.5 and 0.75. With no segments the loop never runs, so nothing is
        // divided by zero.
        segment.SetColor(_rainbowBlock, EvaluateGradient(rainbow, static_cast<float>(i) / count));
    }
}

float BossEjectLine::Duration() const {
    const Engine::SceneObject* start = launchStart.Get();
    const Engine::SceneObject* end = launchEnd.Get();
    // Written as a negated comparison so that a speed that is not a number also ends here, as zero
    // and negative speeds do.
    if (!start || !end || !(ejectSpeed > 0.0f)) return 0.0f; // no speed: the throw lands at once
    // A strip 30 units long at speed 15 gives 2 seconds.
    return glm::distance(start->Position(), end->Position()) / ejectSpeed;
}

void BossEjectLine::Eject(Monster& monster, float distanceFactor, std::function<void()> onOver) {
    // Done before the ragdoll check, so a throw that ends at once also starts again from 1.
    if (Engine::ObservableValue<int>* shared = multiplier.Get()) shared->Set(1);

    Engine::Ragdoll* ragdoll = monster.Object().GetComponentInChildren<Engine::Ragdoll>(true);
    if (!ragdoll) {
        Debugger::Logger<WarningLogger>().Log(
            "The thrown boss has no ragdoll; the throw ends at once. Must Fix.", &Object());
        if (onOver) onOver();
        return;
    }
    ragdoll->Enable();
    if (Engine::SceneObject* shadow = ragdoll->Object().Find("shadow")) shadow->SetActive(false);

    Engine::Random& random = GetRandom();
    const glm::vec3 forward = monster.Object().Forward();
    _bodies.clear();
    ragdoll->Bodies(_bodies);
    // Starts at 1 to leave the first body without a push; a ragdoll with one body or none gets no
    // impulses.
    for (std::size_t i = 1; i < _bodies.size(); ++i) {
        Engine::Rigidbody& body = *_bodies[i];
        const glm::vec3 push = forward * random.Range(forwardForceRange.x, forwardForceRange.y) +
                               glm::vec3(0.0f, 1.0f, 0.0f) * random.Range(upForceRange.x, upForceRange.y);
        body.AddForce(push, Engine::ForceMode::Impulse);
        const glm::vec3 spin(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f),
                             random.Range(0.0f, 360.0f));
        body.AddRelativeTorque(spin, Engine::ForceMode::Impulse);
    }

    // A factor that is not a number would send the boss nowhere; it counts as no distance.
    const float factor = std::isfinite(distanceFactor) ? std::clamp(distanceFactor, 0.0f, 1.0f) : 0.0f;
    const Engine::SceneObject* start = launchStart.Get();
    const Engine::SceneObject* end = launchEnd.Get();
    // With the start at z 0, the end at z 40 and a factor of 0.25, the target is z 10. If either
    // end is missing, the ragdoll comes down where it already is, with a duration of 0.
    _lastTarget = start && end ? start->Position() + (end->Position() - start->Position()) * factor
                               : ragdoll->Object().Position();
    // The time is that of the full strip whatever the factor, so a shorter throw moves more
    // slowly.
    _lastDuration = Duration();
    Engine::Tweens::Of(GetScene())
        .Jump(ragdoll->Object(), _lastTarget, launchHeight, 1, _lastDuration, std::move(onOver));
}

} // namespace Morvane
