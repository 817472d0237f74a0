#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Morvane {

class Health;
class MonsterEncounter;
class TransformScalePopup;

// The small health bar that floats above a fighter. A rider's bar pops up on the first hit,
// follows every further change and shrinks away a fixed time after it appeared; a monster's bar
// stays while the monster lives and goes when it dies. Result screens take both off at once.
class UI_CharacterWorldHealth : public Engine::Component {
public:
    // --- editor data
    void SetCanvas(Engine::SceneObject* canvas) { _canvas = canvas; }
    void SetImage(Engine::Image* image) { _image = image; }
    void SetHealth(Health* health);
    void SetPopup(TransformScalePopup* popup) { _popup = popup; }
    float _timeHealth = 5.0f;
    bool _monster = false;
    Vector3AnimationSettings _show{0.2f, glm::vec3(0.0f), glm::vec3(1.0f), {}};
    Vector3AnimationSettings _hide{0.2f, glm::vec3(1.0f), glm::vec3(0.0f), {}};

    void Show();
    void ShowInstantly();
    void Hide();
    void HideInstantly();
    void Disable();
    void UpdateLabel(Health& health);

    bool Showing() const { return _showing; }
    // (current fraction, previous fraction) with every refresh.
    Engine::Event<float, float>& OnUpdated() { return _onUpdated; }

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnDestroyed() override { OnDisabled(); }

private:
    void SetCanvasActive(bool active);

    Engine::Ref<Engine::SceneObject> _canvas;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Health> _health;
    Engine::Ref<TransformScalePopup> _popup;
    float _timer = 0.0f;
    bool _showing = false;
    bool _subscribed = false;
    Engine::Event<float, float> _onUpdated;
};

// The bar above the monster of an encounter: up when the encounter begins, following the
// monster's health, gone when it dies.
class UI_MonsterWorldHealth : public Engine::Component {
public:
    void SetCanvas(Engine::SceneObject* canvas) { _canvas = canvas; }
    void SetImage(Engine::Image* image) { _image = image; }
    void SetHealth(Health* health);
    void SetEncounter(MonsterEncounter* encounter);
    void SetPopup(TransformScalePopup* popup) { _popup = popup; }
    Vector3AnimationSettings _show{0.2f, glm::vec3(0.0f), glm::vec3(1.0f), {}};
    Vector3AnimationSettings _hide{0.2f, glm::vec3(1.0f), glm::vec3(0.0f), {}};

    void Show();
    void ShowInstantly() { UpdatePercentage(); }
    void Hide();
    void HideInstantly();
    void Disable() { HideInstantly(); }
    void UpdateLabel(Health& health);
    void UpdatePercentage();

    bool Shown() const;
    Engine::Event<float, float>& OnUpdated() { return _onUpdated; }

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { Unsubscribe(); }

private:
    void SetCanvasActive(bool active);
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Engine::SceneObject> _canvas;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Health> _health;
    Engine::Ref<MonsterEncounter> _encounter;
    Engine::Ref<TransformScalePopup> _popup;
    bool _subscribed = false;
    Engine::Event<float, float> _onUpdated;
};

} // namespace Morvane
