#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/spline/PathSpline.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// How a walker turns its object: to the full orientation of the path (climbs and dips included),
// or to the path's heading only, staying upright.
enum class PathLookMode { Path, Flat };

// Walks a point along a path spline at a constant speed and turns its own object to face along the
// path. It never moves its object: whoever owns the object places it relative to the walker's point
// (a rider, for instance, is shifted sideways by the player's steering).
//
// Each frame, unless paused, the normalised time advances by speed x frame time / path length, so
// the point moves `speed` world units per second however the path's handles are spread. When it
// reaches the end it stops there and raises OnCompleted, once; Reset or a SetTime before the end
// arms it again.
class PathWalker : public Component {
public:
    // World units per second; may be changed at any time.
    float speed = 0.0f;
    // While paused neither the point nor the object's rotation changes.
    bool Paused = false;

    void SetSpline(PathSpline* spline) { _spline = spline; }
    PathSpline* Spline() const { return _spline.Get(); }

    // Back to the start of the path, completion armed again.
    void Reset() { SetTime(0.0f); }
    // Puts the point at normalised time `time` (clamped to 0..1; NaN reads as 0). Setting the end
    // counts as having completed: the event is only raised by walking into the end.
    void SetTime(float time);
    float NormalizedTime() const { return _time; }
    bool Completed() const { return _completed; }

    // The walker's point, path tangent and path orientation there (world space). Without a spline
    // the point is the origin and the orientation identity.
    glm::vec3 GetPosition() const;
    glm::vec3 GetDirection() const;
    glm::quat GetRotation() const;
    // Normalised time of the path point nearest to `position` (0 without a spline).
    float GetVisualTime(const glm::vec3& position, float accuracy = 100.0f) const;

    // Raised once when the point walks into the end of the path.
    Event<>& OnCompleted() { return _onCompleted; }

    // Seconds the object's rotation takes to settle on the path direction; 0 turns it at once.
    void SetRotationSmoothTime(float seconds) { _rotationSmoothTime = seconds < 0.0f ? 0.0f : seconds; }
    float RotationSmoothTime() const { return _rotationSmoothTime; }
    void SetLookMode(PathLookMode mode) { _lookMode = mode; }
    PathLookMode LookMode() const { return _lookMode; }

    void OnUpdate() override;

private:
    glm::quat LookTarget() const;

    Ref<PathSpline> _spline;
    float _time = 0.0f;
    bool _completed = false;
    float _rotationSmoothTime = 0.1f;
    PathLookMode _lookMode = PathLookMode::Path;
    Event<> _onCompleted;
};

} // namespace Engine
