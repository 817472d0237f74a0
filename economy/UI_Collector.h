#pragma once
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
    void SetBullet(std::shared_ptr<const Engine::VectorSprite> icon, Engine::SceneObject* target);
    float _duration = DEFAULT_DURATION;

    // A pickup at `worldPosition`: an icon flies to its counter, unless the counter is hidden.
    void CollectGems(const glm::vec3& worldPosition) { Collect(Kind::Gem, worldPosition); }
    void CollectBullet(const glm::vec3& worldPosition) { Collect(Kind::Bullet, worldPosition); }

    // Icons sent and icons arrived, by kind, since the start.
    int Sent(Kind kind) const { return _sent[static_cast<int>(kind)]; }
    int Arrived(Kind kind) const { return _arrived[static_cast<int>(kind)]; }
    int InFlight() const;
    // Raised as an icon reaches its counter.
    Engine::Event<Kind>& OnArrived() { return _onArrived; }

    void OnUpdate() override;

private:
    struct Icon {
        Engine::Ref<Engine::SceneObject> object;
        Kind kind = Kind::Gem;
        glm::vec2 from{0.0f}, to{0.0f};
        float t = 0.0f;
        bool moving = false;
    };
    void Collect(Kind kind, const glm::vec3& worldPosition);
    Icon* Take(Kind kind);
    void Place(Icon& icon, float k);
    void Arrive(Icon& icon);

    Engine::Ref<Engine::SceneObject> _parent;
    Engine::Ref<Engine::UiCanvas> _canvas;
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<const Engine::VectorSprite> _sprites[2];
    Engine::Ref<Engine::SceneObject> _targets[2];
    std::vector<Icon> _icons;
    int _sent[2] = {0, 0};
    int _arrived[2] = {0, 0};
    Engine::Event<Kind> _onArrived;
};

} // namespace Morvane
