/*
 * Follow takes the offset once and each update reapplies it; before that call, or once the monster
 * handle reads null, the object stays put.
 */
#include "movement/FollowMonster.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

void FollowMonster::Follow(Engine::Component& monster) {
    _monster = &monster;
    _offset = monster.Object().Position() - Object().Position();
    _follow = true;
}

void FollowMonster::OnUpdate() {
    if (!_follow) return;
    const Engine::Component* monster = _monster.Get();
    if (!monster) return;
    Object().SetPosition(monster->Object().Position() + _offset);
}

} // namespace Morvane
