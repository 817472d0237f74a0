#pragma once
#include "economy/CurrencyGems.h"
#include "economy/UI_Currency.h"
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class SceneObject;
class UiCanvas;
struct VectorSprite;
} // namespace Engine

namespace Morvane {

// Makes collected value visible: each gem (or ammunition) pickup sends a small icon flying from
// where it was picked up, seen through the game camera, to its counter on the interface. The
// icons are pooled (at most MAX_ICONS in flight; a pickup beyond that is not shown) and made only
// while the pool warms up, so a steady stream of pickups allocates nothing. It changes no balance.
class UI_Collector : public SingletonBase<UI_Collector> {
public:
    static constexpr int MAX_ICONS = 32;
    static constexpr float DEFAULT_DURATION = 0.55f;
    static constexpr float ICON_SIZE = 84.0f;

    enum class Kind { Gem, Bullet };

    // --- editor data
    // The screen the icons fly over (its root element), its canvas and the game camera.
    void SetScreen(Engine::SceneObject* parent, Engine::UiCanvas* canvas, Engine::Camera* camera);
    void SetGem(std::shared_ptr<const Engine::VectorSprite> icon, Engine::SceneObject* target);
    // The ammunition display may sit on another screen: its icons fly over that one (`parent`,
    // `canvas`; none: the gem icons' screen).
    void SetBullet(std::shared_ptr<const Engine::VectorSprite> icon, Engine::SceneObject* target,
                   Engine::SceneObject* parent = nullptr, Engine::UiCanvas* canvas = nullptr);
    // The gem counter counts each pickup's gems as its icon lands, not as the balance rises.
    void SetGemCounter(UI_Currency<CurrencyGems>* counter) { _gemCounter = counter; }
    float _duration = DEFAULT_DURATION;

    // A pickup at `worldPosition`: an icon flies to its counter, unless the counter is hidden.
    // `gems`: what the pickup paid (already in the balance), counted on the counter as it lands.
    void CollectGems(const glm::vec3& worldPosition, int gems = 0) {
        Collect(Kind::Gem, worldPosition, gems);
    }
    void CollectBullet(const glm::vec3& worldPosition) { Collect(Kind::Bullet, worldPosition, 0); }

    // Icons sent and icons arrived, by kind, since the start.
    int Sent(Kind kind) const { return _sent[static_cast<int>(kind)]; }
    int Arrived(Kind kind) const { return _arrived[static_cast<int>(kind)]; }
    int InFlight() const;
    // Raised as an icon reaches its counter.
    Engine::Event<Kind>& OnArrived() { return _onArrived; }

    void OnUpdate() override;
    void OnDestroyed() override;

private:
    struct Icon {
        Engine::Ref<Engine::SceneObject> object;
        Kind kind = Kind::Gem;
        glm::vec2 from{0.0f}, to{0.0f};
        float t = 0.0f;
        int gems = 0; // held back on the counter until it lands
        bool moving = false;
    };
    void Collect(Kind kind, const glm::vec3& worldPosition, int gems);
    Icon* Take(Kind kind, Engine::SceneObject* parent);
    void Place(Icon& icon, float k);
    void Arrive(Icon& icon);

    Engine::Ref<Engine::SceneObject> _parent, _bulletParent;
    Engine::Ref<Engine::UiCanvas> _canvas, _bulletCanvas;
    Engine::Ref<UI_Currency<CurrencyGems>> _gemCounter;
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<const Engine::VectorSprite> _sprites[2];
    Engine::Ref<Engine::SceneObject> _targets[2];
    std::vector<Icon> _icons;
    int _sent[2] = {0, 0};
    int _arrived[2] = {0, 0};
    Engine::Event<Kind> _onArrived;
};

} // namespace Morvane
