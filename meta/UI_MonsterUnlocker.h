#pragma once
#include "combat/TypeMonster.h"
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class ModelView;
class SceneObject;
class UiCanvas;
} // namespace Engine

namespace Morvane {

class BuiltScreen;
class Phase;
class UI_MonsterButton;
class UI_MonsterButtonManager;
class Unlockable;

// The in-level monster bar ("monsterButtons" screen file): each capture sends the captured kind's
// model flying from where it was caught, seen through the game camera, to that kind's button on
// the bar, which then shows; pressing a button rides that kind. Bound by element name:
//   MonsterButtons        the bar with a slot per kind (on screen in the ride once something of
//                         the level was caught)
//   MonsterSpider, MonsterBird, MonsterGolem, MonsterBee, MonsterDragon: the buttons, each with
//   <button>Model (the kind's model), <button>Pressed (the ridden look) and <button>Unpressed
//   MonsterFlyer          the flying model (a model view)
// A new level hides every button again.
// It lives on an object of its own: the screen it shows comes and goes.
class UI_MonsterUnlocker : public SingletonBase<UI_MonsterUnlocker> {
public:
    static constexpr float FLIGHT_SECONDS = 0.7f;
    static constexpr int KINDS = 5;

    // Binds the screen, makes its buttons; faults name a missing element.
    void Bind(BuiltScreen& screen, Engine::Camera* camera);
    const std::vector<std::string>& Faults() const { return _faults; }
    UI_MonsterButtonManager* Manager() const { return _manager.Get(); }
    UI_MonsterButton* Button(TypeMonster kind) const;

    // A capture of that kind at `worldPosition` (the unlockable names its model and roster entry).
    void CollectBird(const glm::vec3& worldPosition) { Collect(TypeMonster::Bird, worldPosition); }
    void CollectSpider(const glm::vec3& worldPosition) { Collect(TypeMonster::Spider, worldPosition); }
    void CollectGolem(const glm::vec3& worldPosition) { Collect(TypeMonster::Golem, worldPosition); }
    void CollectBee(const glm::vec3& worldPosition) { Collect(TypeMonster::Bee, worldPosition); }
    void CollectDragon(const glm::vec3& worldPosition) { Collect(TypeMonster::Dragon, worldPosition); }
    void Collect(TypeMonster kind, const glm::vec3& worldPosition,
                 const std::shared_ptr<Unlockable>& unlockable = nullptr);

    bool Flying() const { return _flight.moving; }
    // Raised as a flight reaches its button.
    Engine::Event<TypeMonster>& OnArrived() { return _onArrived; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    struct Flight {
        TypeMonster kind = TypeMonster::Spider;
        glm::vec2 from{0.0f}, to{0.0f};
        float t = 0.0f;
        bool moving = false;
    };
    void Arrive();
    void PhaseChanged(Phase* phase);
    void ShowBar();

    Engine::Ref<UI_MonsterButtonManager> _manager;
    std::array<Engine::Ref<UI_MonsterButton>, KINDS> _buttons;
    std::array<Engine::Ref<Engine::ModelView>, KINDS> _models;
    Engine::Ref<Engine::SceneObject> _root, _bar, _flyer;
    Engine::Ref<Engine::ModelView> _flyerModel;
    Engine::Ref<Engine::UiCanvas> _canvas;
    Engine::Ref<Engine::Camera> _camera;
    Flight _flight;
    bool _inRide = false;
    bool _listening = false;
    Engine::Subscription _captured, _phase;
    Engine::Event<TypeMonster> _onArrived;
    std::vector<std::string> _faults;
};

} // namespace Morvane
