#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// Puts the listed objects on one rendering layer when it is created.
class SetLayerOnAwake : public Engine::Component {
public:
    void SetTargets(const std::vector<Engine::SceneObject*>& targets) {
        _targets.assign(targets.begin(), targets.end());
    }
    void SetLayer(int layer) { _layer = layer; }
    void OnCreated() override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _targets;
    int _layer = 0;
};

} // namespace Morvane
