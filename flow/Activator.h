#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h" // Ref<SceneObject> members need the complete type

#include <vector>

namespace Morvane {

// Switches scene objects on and off; called from editor-wired events and pickup responses.
class Activator : public Engine::Component {
public:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

class SingleGameObjectActivator : public Activator {
public:
    void SetObject(Engine::SceneObject* object) { _object = object; }
    void Activate() override;
    void Deactivate() override;

private:
    Engine::Ref<Engine::SceneObject> _object;
};

class MultipleGameObjectActivator : public Activator {
public:
    void SetObjects(const std::vector<Engine::SceneObject*>& objects);
    void Activate() override;
    void Deactivate() override;

private:
    void SetAll(bool active);
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

} // namespace Morvane
