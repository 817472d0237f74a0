#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Engine {

Engine::Scene& Component::GetScene() const {
    return _object->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _object->ActiveInHierarchy() && !_destroyPending;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene& scene = GetScene();
    if (!_created || !scene.Started() || !_object->_inWorld) return;
    if (enabled && _object->ActiveInHierarchy())
        scene.Deliver(*this, true);
    else if (!enabled)
        scene.Deliver(*this, false);
}

Engine::Time& Component::GetTime() const {
    return GetScene().GetTime();
}
float Component::DeltaTime() const {
    return GetScene().GetTime().DeltaTime();
}
Engine::Random& Component::GetRandom() const {
    return GetScene().GetRandom();
}
Engine::Input& Component::GetInput() const {
    return GetScene().GetInput();
}
SettingsStore& Component::Settings() const {
    return GetScene().Settings();
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId& id) {
    GetScene().Routines().Stop(id);
    id = {};
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopOwnedBy(*this);
}

} // namespace Engine
