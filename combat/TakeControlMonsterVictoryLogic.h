#pragma once
#include "combat/MonsterVictoryLogic.h"
#include "combat/TypeMonster.h"
#include "platform/core/Event.h"

#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class ParticleSystem;
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class Unlockable;
class WaitTime;

// The beaten monster is taken over. Jumping on (the default): the rider idles, jumps, and the
// monster's rideable roster entry replaces it where the monster stood, keeping the rider's hit
// points and special ammunition. Capturing: the rider fires a capture projectile at the monster,
// and the icon of its kind flies from the capture point to the in-level monster bar before the
// rider rides on. Neither raises the encounter's OnVictory.
class TakeControlMonsterVictoryLogic : public MonsterVictoryLogic {
public:
    static constexpr float RUN_DELAY = 0.35f;

    // --- editor data
    // The Switchable template of the monster as a rideable fighter.
    void SetSwitchToPrefab(const Engine::Template* prefab) { _switchToPrefab = prefab; }
    // The delay component; the WaitTime on the same object when not set.
    void SetWait(WaitTime* wait);
    void SetWaitAmount(float seconds) { _waitAmount = seconds; }
    void SetCaptureBullet(const Engine::Template* bullet) { _captureBullet = bullet; }
    // True: jump on; false: capture.
    void SetDefault(bool jumpOn) { _default = jumpOn; }
    void SetNotDefaultWait(float seconds) { _notDefaultWait = seconds; }
    void SetCapturePoint(Engine::SceneObject* point);
    void SetType(TypeMonster type) { _type = type; }
    // A smoke effect no step plays; kept for the designers' data.
    void SetSmoke(Engine::ParticleSystem* smoke);

    TypeMonster Type() const { return _type; }

    void Victory() override;
    // The jump after the short idle.
    void Run();
    // The swap to the monster's roster entry.
    void Trigger();
    // The capture's finish: the icon flies, the rider rides on.
    void Capture();

    // Shared by every capture: the kind of monster, the world position of the capture and the
    // monster's unlockable (none when it names none). The in-level monster bar flies the kind's
    // icon from there and shows the kind's button, which rides the unlockable's roster entry.
    using CapturedEvent = Engine::Event<TypeMonster, const glm::vec3&, const std::shared_ptr<Unlockable>&>;
    static CapturedEvent& OnCaptured();

    void OnCreated() override;

private:
    const Engine::Template* _switchToPrefab = nullptr; // assets: live for the whole run
    Engine::Ref<WaitTime> _wait;
    float _waitAmount = 1.5f;
    const Engine::Template* _captureBullet = nullptr;
    bool _default = true;
    float _notDefaultWait = 2.3f;
    Engine::Ref<Engine::SceneObject> _capturePoint;
    TypeMonster _type = TypeMonster::Spider;
    Engine::Ref<Engine::ParticleSystem> _smoke;
};

} // namespace Morvane
