/*
 * Sets the active state of one scene object or a list of them, passing over handles that are
 * empty.
 */
#include "flow/Activator.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

void SingleGameObjectActivator::Activate() {
    if (Engine::SceneObject* object = _object.Get()) object->SetActive(true);
}

void SingleGameObjectActivator::Deactivate() {
    if (Engine::SceneObject* object = _object.Get()) object->SetActive(false);
}

void MultipleGameObjectActivator::SetObjects(const std::vector<Engine::SceneObject*>& objects) {
    // Replaces the previous list; objects dropped from it keep the active state they had.
    _objects.assign(objects.begin(), objects.end());
}

void MultipleGameObjectActivator::Activate() {
    SetAll(true);
}
void MultipleGameObjectActivator::Deactivate() {
    SetAll(false);
}

void MultipleGameObjectActivator::SetAll(bool active) {
    // Each handle is resolved at the time of the call, so one missing object does not stop the
    // rest from switching.
    for (const Engine::Ref<Engine::SceneObject>& ref : _objects)
        if (Engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

} // namespace Morvane
