/*
 * Removes props that stand too near a path or too far from it to matter. Clear first turns the
 * path into a polyline, extended straight at both ends, then measures each registered prop against
 * it. Props must be added and stand at their final position and scale before Clear runs, since it
 * reads both in world space.
 */
#include "level/SceneryClearance.h"

#include "platform/core/Scene.h"
#include "platform/spline/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Morvane {

namespace {
// One sample of the path every this many world units: props stand at least metres apart.
constexpr float kClearanceSampleStep = 2.0f;
// At 2 units a step this covers 8192 units; a longer path keeps the cap and gets wider steps.
constexpr int kClearanceMaxSamples = 4096;

float SegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Two equal points give a zero length; t is then 0 and the distance to a is returned, with no
    // division by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

glm::vec3 Direction(const glm::vec3& tangent, const glm::vec3& fallback) {
    const float length = glm::length(tangent);
    return length > 1e-5f ? tangent / length : fallback;
}
} // namespace

void SceneryClearance::Add(Engine::SceneObject& prop, float radius) {
    _props.push_back(Prop{&prop, std::max(radius, 0.0f)});
}

void SceneryClearance::BuildLine(const Engine::BezierPath& path) {
    _line.clear();
    const int samples = std::clamp(static_cast<int>(std::ceil(path.Length() / kClearanceSampleStep)), 1,
                                   kClearanceMaxSamples);
    const glm::vec3 start = path.GetPoint(0.0f), end = path.GetPoint(1.0f);
    // Stands in where a tangent is almost zero; if start and end coincide as well, the line is
    // extended along +Z.
    const glm::vec3 forward = Direction(end - start, glm::vec3(0.0f, 0.0f, 1.0f));
    _line.push_back(start - Direction(path.GetTangent(0.0f), forward) * runIn);
    for (int i = 0; i <= samples; ++i)
        _line.push_back(path.GetPoint(static_cast<float>(i) / static_cast<float>(samples)));
    _line.push_back(end + Direction(path.GetTangent(1.0f), forward) * runOut);
}

float SceneryClearance::LineDistance(const glm::vec3& point) const {
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < _line.size(); ++i)
        nearest = std::min(nearest, SegmentDistance(point, _line[i - 1], _line[i]));
    return nearest;
}

int SceneryClearance::Clear(const Engine::BezierPath& path) {
    BuildLine(path);
    int removed = 0;
    for (Prop& prop : _props) {
        Engine::SceneObject* object = prop.object.Get();
        if (!object || object->IsDestroyPending()) continue;
        // Only the x scale is read, so the footprint is right for uniformly scaled props. Radius 2
        // at scale 3 reaches 6: with clearance 12, a prop 17 away goes and one 18 away stays.
        const float reach = prop.radius * object->LossyScale().x;
        const float distance = LineDistance(object->Position());
        const bool onCourse = distance - reach < clearance;
        const bool unseen = farthest > 0.0f && distance - reach > farthest;
        if (!onCourse && !unseen) continue;
        // Hidden at once, freed at the end of the frame.
        object->SetActive(false);
        GetScene().Destroy(*object);
        // Destruction is deferred, so the handle is emptied here for the erase below to drop the
        // entry.
        prop.object = nullptr;
        ++removed;
    }
    std::erase_if(_props, [](const Prop& prop) { return !prop.object.Get(); });
    return removed;
}

int SceneryClearance::Remaining() const {
    return static_cast<int>(std::count_if(_props.begin(), _props.end(), [](const Prop& prop) {
        const Engine::SceneObject* object = prop.object.Get();
        return object && !object->IsDestroyPending();
    }));
}

} // namespace Morvane
