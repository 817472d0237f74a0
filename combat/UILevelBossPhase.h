#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class Health;
class ITextLabel;
class UIAnimation;
class UIBossPhaseHealth;

// The interface of the boss duel, on the boss phase's UI object: the two boss-phase healths (apart
// from the fighters' own hit points) with their bars, a feedback word per rider blow, the damage
// numbers over the one hit, and the "tap fast" hint.
//
// The canvas is laid out in screen pixels: a damage number is placed at the hit's screen point,
// relative to `damageRect`'s position.
class UILevelBossPhase : public Engine::Component {
public:
    // --- editor data
    Engine::Ref<Engine::SceneObject> canvas;
    Engine::Ref<Health> playerHealth;
    Engine::Ref<Health> bossHealth;
    Engine::Ref<UIBossPhaseHealth> playerLifebar;
    Engine::Ref<UIBossPhaseHealth> bossLifebar;
    Engine::Ref<ITextLabel> feedbackText;
    std::vector<std::string> feedbackWords;
    Engine::Ref<Engine::SceneObject> damageRect;
    Engine::Ref<ITextLabel> playerDamage;
    Engine::Ref<ITextLabel> enemyDamage;
    // The damage numbers' movement, rewound and played with each number.
    Engine::Ref<UIAnimation> playerDamageMove;
    Engine::Ref<UIAnimation> enemyDamageMove;
    Engine::Ref<Engine::SceneObject> tapFastToKill;

    void Show();
    void Hide();
    void ShowRandomTextFeedback();
    void ShowTextFeedback(std::string_view text);
    // The rider's damage on the boss, over the boss; the boss's damage on the rider, over it.
    void ShowPlayerDamage(int damage, const glm::vec3& position);
    void ShowEnemyDamage(int damage, const glm::vec3& position);
    void SetBossHealth(int health);
    void SetPlayerHealth(int health);
    void TakeDamageBoss(int damage);
    void TakeDamagePlayer(int damage);
    void ShowTapFastToKill(bool show);

    void OnCreated() override;

private:
    void ShowDamage(ITextLabel* label, UIAnimation* move, int damage, const glm::vec3& position);
};

} // namespace Morvane
