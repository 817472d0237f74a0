/*
 * Syncs the path's origin with the object's world transform, lazily, each time the path is
 * requested.
 */
#include "platform/spline/PathSpline.h"

#include "platform/core/SceneObject.h"

namespace Engine {

const BezierPath& PathSpline::Path() const {
    const glm::mat4 world = Object().LocalToWorld();
    if (world != _path.Origin()) _path.SetOrigin(world);
    return _path;
}

} // namespace Engine
