#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class CameraFollowPoint;
class Mover;

// The set of camera views a rider (or the centre-line player follower) carries, one per kind of
// moment: riding, fights, the boss, the level start, tap battles, the open gallery.
class Followable : public Engine::Component {
public:
    // --- designer data
    void SetMover(Mover* mover);
    void SetMain(CameraFollowPoint* point);
    void SetBattle(CameraFollowPoint* point);
    void SetEndBoss(CameraFollowPoint* point);
    void SetStart(CameraFollowPoint* point);
    void SetTap(CameraFollowPoint* point);
    void SetEnemyTap(CameraFollowPoint* point);
    void SetShop(CameraFollowPoint* point);

    Mover* GetMover() const { return _mover.Get(); }
    CameraFollowPoint* Main() const { return _main.Get(); }
    CameraFollowPoint* Battle() const { return _battle.Get(); }
    CameraFollowPoint* EndBoss() const { return _endBoss.Get(); }
    CameraFollowPoint* Start() const { return _start.Get(); }
    CameraFollowPoint* Tap() const { return _tap.Get(); }
    CameraFollowPoint* EnemyTap() const { return _enemyTap.Get(); }
    CameraFollowPoint* Shop() const { return _shop.Get(); }

    // The battle view keeps the current enemy in sight; it looks at its base target again once
    // that enemy's object is gone.
    void SetFightingLookPosition(Engine::SceneObject& monster);
    // The nearest path point at `position`'s height, or `position` itself without a mover.
    glm::vec3 GetCenter(const glm::vec3& position) const;

private:
    Engine::Ref<Mover> _mover;
    Engine::Ref<CameraFollowPoint> _main;
    Engine::Ref<CameraFollowPoint> _battle;
    Engine::Ref<CameraFollowPoint> _endBoss;
    Engine::Ref<CameraFollowPoint> _start;
    Engine::Ref<CameraFollowPoint> _tap;
    Engine::Ref<CameraFollowPoint> _enemyTap;
    Engine::Ref<CameraFollowPoint> _shop;
};

} // namespace Morvane
