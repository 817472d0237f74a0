#include "combat/Switchable.h"

#include "combat/Character.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Switchable::LookUp() {
    _character = Object().GetComponent<Character>();
    _followable = Object().GetComponent<Followable>();
    _mover = Object().GetComponent<Mover>();
}

void Switchable::Initialize(Engine::PathSpline* path, float min, float max) {
    LookUp();
    if (Character* character = _character.Get()) character->Initialize(path, min, max);
}

void Switchable::Initialize(Switchable* old, const glm::vec3& position, bool /*shouldMove*/) {
    LookUp();
    if (!old || old == this) return;
    Mover* mover = _mover.Get();
    const Mover* oldMover = old->GetMover();
    if (mover && oldMover) mover->Initialize(*oldMover, position);
    old->Return();
}

} // namespace Morvane
