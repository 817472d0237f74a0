#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class CameraFollowPoint;

// Slides camera views that ride on the path's centre line sideways with a share of the current
// rider's steering, so that a rider steered to the edge of the tracks stays in a narrow portrait
// frame while the camera still films from near the middle of the course. The view and its look
// target move together, so the camera keeps looking along the path. It moves the views, never
// the camera: the camera glides to them as to any other view.
class CameraViewSway : public Engine::Component {
public:
    // `share` 0 keeps the view on the centre line, 1 follows the rider's steering all the way.
    void Add(CameraFollowPoint& view, float share);

    void OnUpdate() override;

private:
    struct Swayed {
        Engine::Ref<Engine::SceneObject> object;
        glm::vec3 rest{0.0f};
        float share = 0.0f;
    };
    void Place(float steered);

    std::vector<Swayed> _swayed;
};

} // namespace Morvane
