#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Engine {
class BezierPath;
}

namespace Morvane {

// Keeps a background's props off the course: once the background stands in its place (and at
// its size) the props that reach closer than `clearance` to the path are removed. The keep-clear
// line runs on past the path's end, where a tap-road finale's markers, the boss and its landing
// strip stand, and a little back behind its start, where the camera waits.
class SceneryClearance : public Engine::Component {
public:
    // The road is 3 units wide and its tracks reach about 5 to either side; the rest keeps the
    // camera's views from grazing a prop.
    static constexpr float CLEARANCE = 12.0f;
    static constexpr float RUN_OUT = 150.0f;
    static constexpr float RUN_IN = 30.0f;

    // --- template data: one prop with the radius of its footprint in its own units.
    void Add(Engine::SceneObject& prop, float radius);
    float clearance = CLEARANCE;
    float runOut = RUN_OUT;
    float runIn = RUN_IN;
    // Props wholly farther than this from the line are removed too: the camera never leaves the
    // course, so they would stand beyond the fog's end, unseen but drawn. 0 keeps them.
    float farthest = 0.0f;

    // Removes every prop whose footprint, in world units, comes nearer than the clearance to the
    // path or its run-out and run-in, or lies past `farthest`; answers how many went. Props
    // already gone are skipped.
    int Clear(const Engine::BezierPath& path);
    // The props still standing.
    int Remaining() const;

private:
    void BuildLine(const Engine::BezierPath& path);
    float LineDistance(const glm::vec3& point) const;

    struct Prop {
        Engine::Ref<Engine::SceneObject> object;
        float radius = 0.0f;
    };
    std::vector<Prop> _props;
    std::vector<glm::vec3> _line;
};

} // namespace Morvane
