/*
 * Keeps handles to a mover and a set of camera views; the setters store what they get without
 * checks, so a view's getter can return null and callers must test it. Two methods pass work on,
 * one to the battle view and one to the mover.
 */
#include "movement/Followable.h"

#include "movement/CameraFollowPoint.h"
#include "movement/Mover.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Followable::SetMover(Mover* mover) {
    _mover = mover;
}
void Followable::SetMain(CameraFollowPoint* point) {
    _main = point;
}
void Followable::SetBattle(CameraFollowPoint* point) {
    _battle = point;
}
void Followable::SetEndBoss(CameraFollowPoint* point) {
    _endBoss = point;
}
void Followable::SetStart(CameraFollowPoint* point) {
    _start = point;
}
void Followable::SetTap(CameraFollowPoint* point) {
    _tap = point;
}
void Followable::SetEnemyTap(CameraFollowPoint* point) {
    _enemyTap = point;
}
void Followable::SetShop(CameraFollowPoint* point) {
    _shop = point;
}

void Followable::SetFightingLookPosition(Engine::SceneObject& monster) {
    // Without a battle view the call has no effect.
    if (CameraFollowPoint* battle = _battle.Get()) battle->SetLookAt(&monster);
}

glm::vec3 Followable::GetCenter(const glm::vec3& position) const {
    const Mover* mover = _mover.Get();
    return mover ? mover->GetCenter(position) : position;
}

} // namespace Morvane
