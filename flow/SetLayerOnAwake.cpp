/*
 * Works once, at creation: targets or a layer set after OnCreated change nothing by themselves.
 */
#include "flow/SetLayerOnAwake.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

void SetLayerOnAwake::OnCreated() {
    for (const Engine::Ref<Engine::SceneObject>& ref : _targets)
        if (Engine::SceneObject* target = ref.Get()) target->SetLayer(_layer);
}

} // namespace Morvane
