/*
 * Each update copies the path position and rotation of the character's mover onto this component's
 * own scene object; without a character or a mover the object keeps the placement it had.
 */
#include "movement/PlayerFollower.h"

#include "combat/Character.h"
#include "movement/Followable.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void PlayerFollower::SetFollowable(Followable* followable) {
    _followable = followable;
}

void PlayerFollower::Setup(Character& character) {
    _character = &character;
}

void PlayerFollower::OnUpdate() {
    const Character* character = _character.Get();
    if (!character) return;
    const Mover* mover = character->GetMover();
    if (!mover) return;
    Object().SetPositionAndRotation(mover->GetPathPosition(), mover->GetPathRotation());
}

} // namespace Morvane
