/*
 * Runs the boss duel's overlay on request: it switches the bars and the tap hint together, pops up
 * feedback words and damage numbers, and passes health changes on to the two Health objects.
 * References are fetched and null-checked at the moment of use, so an unbound one loses its own
 * effect and the rest still works. Words and numbers share one trick: the label's object is
 * switched off and on again, so that showing it counts as a fresh start.
 */
#include "combat/UILevelBossPhase.h"

#include "combat/Health.h"
#include "combat/UIBossPhaseHealth.h"
#include "flow/Debugger.h"
#include "flow/ITextLabel.h"
#include "movement/DefaultCamera.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "ui/UIAnimation.h"

#include <string>

namespace Morvane {

namespace {
// The cast crosses from the label interface to the component that implements it, whose object can
// be switched. A null label, or one that is no component, gives null and is skipped.
void SetShown(ITextLabel* text, bool shown) {
    if (auto* label = dynamic_cast<Engine::Component*>(text)) label->Object().SetActive(shown);
}
} // namespace

void UILevelBossPhase::OnCreated() {
    SetShown(feedbackText.Get(), false);
    SetShown(playerDamage.Get(), false);
    SetShown(enemyDamage.Get(), false);
}

void UILevelBossPhase::Show() {
    if (UIBossPhaseHealth* bar = playerLifebar.Get()) bar->ShowInstantly();
    if (UIBossPhaseHealth* bar = bossLifebar.Get()) bar->ShowInstantly();
    ShowTapFastToKill(true);
    SetShown(playerDamage.Get(), false);
    SetShown(enemyDamage.Get(), false);
}

void UILevelBossPhase::Hide() {
    if (UIBossPhaseHealth* bar = playerLifebar.Get()) bar->Hide();
    if (UIBossPhaseHealth* bar = bossLifebar.Get()) bar->Hide();
    SetShown(feedbackText.Get(), false);
    ShowTapFastToKill(false);
}

void UILevelBossPhase::ShowTapFastToKill(bool show) {
    if (Engine::SceneObject* hint = tapFastToKill.Get()) hint->SetActive(show);
}

void UILevelBossPhase::ShowRandomTextFeedback() {
    // An empty list has no index to draw, so no word is shown.
    if (feedbackWords.empty()) return;
    const int index = GetRandom().Range(0, static_cast<int>(feedbackWords.size()));
    ShowTextFeedback(feedbackWords[static_cast<std::size_t>(index)]);
}

void UILevelBossPhase::ShowTextFeedback(std::string_view text) {
    ITextLabel* label = feedbackText.Get();
    if (!label) return;
    label->SetText(text);
    // Off and on again, so the label's entry animation plays for every word.
    SetShown(label, false);
    SetShown(label, true);
}

void UILevelBossPhase::ShowPlayerDamage(int damage, const glm::vec3& position) {
    ShowDamage(playerDamage.Get(), playerDamageMove.Get(), damage, position);
}

void UILevelBossPhase::ShowEnemyDamage(int damage, const glm::vec3& position) {
    ShowDamage(enemyDamage.Get(), enemyDamageMove.Get(), damage, position);
}

void UILevelBossPhase::ShowDamage(ITextLabel* label, UIAnimation* move, int damage,
                                  const glm::vec3& position) {
    if (!label) return;
    // Hidden while it is moved and given its new text, then shown again, so a number still visible
    // from the last hit restarts too.
    SetShown(label, false);
    if (auto* component = dynamic_cast<Engine::Component*>(label)) {
        const DefaultCamera* camera = DefaultCamera::Instance();
        const Engine::Camera* lens = camera ? camera->Camera() : nullptr;
        const glm::vec3 screen = lens ? lens->WorldToScreenPoint(position) : glm::vec3(0.0f);
        const Engine::SceneObject* rect = damageRect.Get();
        const glm::vec3 origin = rect ? rect->Position() : glm::vec3(0.0f);
        // A hit at screen point (500, 300) with the rect at (400, 100) puts the label at local
        // (100, 200). Without a camera the screen point counts as (0, 0), and without a rect
        // nothing is subtracted. The projection's third value is dropped by fixing z at 0.
        component->Object().SetLocalPosition(glm::vec3(screen.x - origin.x, screen.y - origin.y, 0.0f));
    }
    label->SetText(std::to_string(damage));
    SetShown(label, true);
    if (move) {
        // Reset before playing, so a hit that lands during the last number's movement starts from
        // the beginning.
        move->HideInstantly();
        move->Show();
    }
}

void UILevelBossPhase::SetBossHealth(int health) {
    if (Health* h = bossHealth.Get()) h->SetHealth(health);
}

void UILevelBossPhase::SetPlayerHealth(int health) {
    if (Health* h = playerHealth.Get()) h->SetHealth(health);
}

void UILevelBossPhase::TakeDamageBoss(int damage) {
    // Logged before the null check, so the hit is traced even when no Health is bound.
    Debugger::Logger<DebugLogger>().Log("Boss takes " + std::to_string(damage), &Object());
    if (Health* h = bossHealth.Get()) h->Damage(damage);
}

void UILevelBossPhase::TakeDamagePlayer(int damage) {
    Debugger::Logger<DebugLogger>().Log("Player takes " + std::to_string(damage), &Object());
    if (Health* h = playerHealth.Get()) h->Damage(damage);
}

} // namespace Morvane
