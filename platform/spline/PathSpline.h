#pragma once
#include "platform/core/Component.h"
#include "platform/spline/BezierPath.h"

#include <span>
#include <vector>

namespace Engine {

// A Bezier path placed in the scene: the knots are local to this component's object, and every
// query answers in world space for wherever that object stands now. Level templates carry one for
// the course the riders follow; walkers and movers keep a Ref to it, so a rebuilt level never
// leaves them holding a freed path.
class PathSpline : public Component {
public:
    void SetKnots(std::vector<BezierKnot> knots) { _path.SetKnots(std::move(knots)); }
    void SetPoints(std::span<const glm::vec3> points) { _path.SetPoints(points); }

    // The path, its origin brought in step with the object's current world transform first.
    const BezierPath& Path() const;

private:
    mutable BezierPath _path;
};

} // namespace Engine
