#pragma once
#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Morvane {

// The animation controllers the asset templates give their fighters, until models bring their own:
// the states and triggers the game's components fire, with the duel's melee swings timed by
// MeleeAttackBehaviourState. Each is built once and shared.
class AnimationControllers {
public:
    // A resting loop and the duel's swing, entered from any pose on the boss-attack pose.
    static std::shared_ptr<const Engine::AnimatorController> Rider();
    // A resting loop; "appear", "projectile_attack", "take_damage" and "bite_attack" (the duel's
    // swing) play once and return to it; "die" ends in a pose that stays.
    static std::shared_ptr<const Engine::AnimatorController> Monster();
};

} // namespace Morvane
