#include "combat/Character.h"

#include "movement/Mover.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Character::SetMover(Mover* mover) {
    _mover = mover;
}

void Character::InitializeComponents() {
    _mover = Object().GetComponent<Mover>();
}

void Character::Initialize(Engine::PathSpline* path, float min, float max) {
    InitializeComponents();
    if (Mover* mover = _mover.Get()) mover->Initialize(path, min, max);
}

} // namespace Morvane
