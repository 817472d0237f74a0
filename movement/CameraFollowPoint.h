#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

// One camera view carried by a rider or a helper object: where the camera should stand, what it
// should look at and with which field of view. The camera glides toward these; it never works out
// a place of its own.
class CameraFollowPoint : public Engine::Component {
public:
    // Adds a camera view below `holder`: a point named `name` at the local offset `local`, looking
    // at a sibling "<name>Look" at `look`, with its own field of view.
    static CameraFollowPoint& AddView(Engine::SceneObject& holder, const char* name, glm::vec3 local,
                                      glm::vec3 look, float fieldOfView);

    // --- designer data
    // Where the camera stands; this component's own object when not set.
    void SetTransform(Engine::SceneObject* transform) { _transform = transform; }
    // What the camera looks at by default, and again whenever a look target set later is gone.
    void SetBaseLookAt(Engine::SceneObject* lookAt) { _lookAt = lookAt; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    Engine::SceneObject* Transform() const;
    float FieldOfView() const { return _fieldOfView; }
    // The look target in use: the one set through SetLookAt while it exists, else the base one.
    Engine::SceneObject* LookAt() const;
    void SetLookAt(Engine::SceneObject* lookAt) { _defaultLook = lookAt; }

    void OnCreated() override { _defaultLook = _lookAt; }

private:
    Engine::Ref<Engine::SceneObject> _transform;
    Engine::Ref<Engine::SceneObject> _lookAt;
    float _fieldOfView = 60.0f;
    Engine::Ref<Engine::SceneObject> _defaultLook;
};

} // namespace Morvane
