#pragma once
#include "combat/AnimationSettings.h"
#include "combat/DamagedResponse.h"
#include "platform/core/Routine.h"

#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// Pops the scale of an object on every hit: absolute scales from the settings, or (relative)
// scales of the hit object's own starting scale.
class DamagedScaleResponse : public DamagedResponse {
public:
    // --- editor data
    // The object that pops; the damageable's object when not set.
    void SetPopup(Engine::SceneObject* popup);
    void SetSettings(std::shared_ptr<const Vector3AnimationSettings> settings) {
        _settings = std::move(settings);
    }
    bool relative = false;

    // The local scale of the damageable's object when the response was created.
    const glm::vec3& StartScale() const { return _startScale; }
    Engine::SceneObject* Popup() const;

    void OnCreated() override;

protected:
    void OnDamaged(Damageable& damageable) override;

private:
    Engine::Routine Pop(glm::vec3 from, glm::vec3 to, float duration);

    Engine::Ref<Engine::SceneObject> _popup;
    std::shared_ptr<const Vector3AnimationSettings> _settings;
    glm::vec3 _startScale{1.0f};
    Engine::RoutineId _pop;
    bool _popping = false;
};

} // namespace Morvane
