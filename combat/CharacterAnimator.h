#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string_view>

namespace Engine {
class Animator;
}

namespace Morvane {

// Drives a fighter's animation controller: the integer "pose", the bool "shooting" and the
// trigger "jump".
class CharacterAnimator : public Engine::Component {
public:
    static constexpr std::string_view TRIGGER = "pose";
    static constexpr std::string_view SHOOTING = "shooting";
    static constexpr std::string_view JUMP = "jump";
    static constexpr int FIRE = 200;
    static constexpr int IDLE_RIDING = 200;
    static constexpr int IDLE = 1;
    static constexpr int VICTORY_01 = 3;
    static constexpr int VICTORY_02 = 8;
    static constexpr std::string_view ATTACK_MELEE = "bite_attack";
    // Poses other operations write.
    static constexpr int BOSS_ATTACK = 16;
    static constexpr int BEFORE_JUMP = 9999;
    static constexpr int DYING = 203;

    // --- editor data: the controller, the one on the same object when not set.
    void SetAnimator(Engine::Animator* animator);
    Engine::Animator* GetAnimator() const { return _animator.Get(); }

    void Fight();
    void Fire();
    void StopFire();
    // Pose 3 or 8, with equal chance.
    void Victory();
    void JumpAnimation();
    // The boss-fight blow; the same pose whether riding or not.
    void AttackAnimation(bool isRiding);
    void GoIdle(bool isRiding);

    void OnCreated() override;

private:
    void SetPose(int pose);

    Engine::Ref<Engine::Animator> _animator;
};

} // namespace Morvane
