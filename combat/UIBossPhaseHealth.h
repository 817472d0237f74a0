#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/tween/Tweens.h"

namespace Engine {
class SceneObject;
}

namespace Morvane {

class Health;
class ITextLabel;

// One health bar of the boss duel: the fill and the percentage text of a boss-phase Health. It
// shows itself once the health drops below full, relays every blow on OnDamage, and hides at once
// when the report, defeat or rewards phase begins.
class UIBossPhaseHealth : public Engine::Component {
public:
    // --- editor data
    void SetCanvas(Engine::SceneObject* canvas) { _canvas = canvas; }
    void SetLifeText(ITextLabel* text);
    void SetHealth(Health* health);
    // The object of the hide animation: activating it plays the animation, which lasts
    // `hideDuration` seconds; the bar is disabled when it is over.
    void SetHide(Engine::SceneObject* hide) { _hide = hide; }
    float hideDuration = 0.3f;

    Health* GetHealth() const { return _health.Get(); }
    bool Showing() const { return _showing; }
    // The fill amount of the bar's image, 0..1.
    float Fill() const { return _fill; }

    void Show() { ShowInstantly(); }
    void ShowInstantly();
    void Hide();
    void HideInstantly();
    void Disable();
    void TriggerDamage(int damage);
    // Shows the bar when the health is below full or the bar is already showing.
    void UpdateLabel(Health& health);

    // (current, previous) fractions, whenever the bar is shown; the delayed-fill label listens.
    Engine::Event<float, float>& OnUpdated() { return _onUpdated; }
    // The damage of every blow the health takes.
    Engine::Event<int>& OnDamage() { return _onDamage; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Unsubscribe();

    Engine::Ref<Engine::SceneObject> _canvas;
    Engine::Ref<ITextLabel> _lifeText;
    Engine::Ref<Health> _health;
    Engine::Ref<Engine::SceneObject> _hide;
    bool _showing = false;
    float _fill = 0.0f;
    Engine::TweenId _hideTween;
    Engine::Event<float, float> _onUpdated;
    Engine::Event<int> _onDamage;

    Engine::Ref<Health> _subscribed;
    Engine::Subscription _updatedSubscription;
    Engine::Subscription _damagedSubscription;
    Engine::Subscription _reportSubscription;
    Engine::Subscription _defeatSubscription;
    Engine::Subscription _rewardsSubscription;
};

} // namespace Morvane
