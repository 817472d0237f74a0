/*
 * Links a component to its scene's services and routines and keeps the active flag that the frame
 * loops read. Requests go through the owning object to its scene, so the object pointer must be
 * set first. SetEnabled refreshes that flag and then has the scene deliver the matching hook.
 */
#include "platform/core/Component.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <atomic>

namespace Engine {

// A component's own fields start within its first cache line (see the flags' comment).
static_assert(sizeof(Component) <= 56);

std::size_t NextComponentTypeId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine::Scene& Component::GetScene() const {
    return _object->GetScene();
}

void Component::RefreshActive() {
    _active = _enabled && _object->ActiveInHierarchy() && !_destroyPending;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Refreshed before the early return below, so a component disabled before the scene starts
    // already reads as inactive although no hook is delivered.
    RefreshActive();
    Scene& scene = GetScene();
    if (!_created || !scene.Started() || !_object->_inWorld) return;
    // Enabling under an inactive object delivers nothing here, while disabling is passed on
    // whatever the object's state.
    if (enabled && _object->ActiveInHierarchy())
        scene.Deliver(*this, true);
    else if (!enabled)
        scene.Deliver(*this, false);
}

Engine::Time& Component::GetTime() const {
    return GetScene().GetTime();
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
