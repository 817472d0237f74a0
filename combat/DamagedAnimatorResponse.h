#pragma once
#include "combat/DamagedResponse.h"

#include <string>

namespace Engine {
class Animator;
}

namespace Morvane {

// Fires an animation trigger on every hit.
class DamagedAnimatorResponse : public DamagedResponse {
public:
    // --- editor data; the animator defaults to the one on this object or below it.
    void SetAnimator(Engine::Animator* animator);
    void SetAnimation(std::string trigger) { _animation = std::move(trigger); }
    const std::string& Animation() const { return _animation; }

    void OnCreated() override;

protected:
    void OnDamaged(Damageable& damageable) override;

private:
    Engine::Ref<Engine::Animator> _animator;
    std::string _animation = "trigger";
};

} // namespace Morvane
