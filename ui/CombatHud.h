#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/service/ObservableValue.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class ParticleSystem;
class Graphic;
class Image;
class RectTransform;
class SceneObject;
class UiCanvas;
} // namespace Engine

namespace Morvane {

class BuiltScreen;
class Characters;
class FightingState;
class Health;
class LevelBossPhase;
class Switchable;
class TextLabel;
class UI_CharacterWorldHealth;

// The in-level heads-up display, made from the "combat" screen: the rider's and the enemy's bars,
// the ammunition indicator, the tap-battle prompts, the world bars over the rider and the fought
// monster (placed each frame where the camera sees them), a short "Go!" as the ride begins, and
// the boss duel's prompt, tap meter, both fighters' health and the multiplier the boss lands on
// with the level's gems multiplied by it.
class CombatHud : public Engine::Component {
public:
    // Above the fighter's origin, in world units, where its floating bar stands.
    static constexpr float RIDER_BAR_HEIGHT = 2.6f;
    static constexpr float MONSTER_BAR_HEIGHT = 1.0f; // above the monster's aim point
    static constexpr float GO_SECONDS = 0.9f;
    static constexpr float COUNT_SECONDS = 1.2f;
    // A pickup's "+N" rises from above the rider for this long.
    static constexpr float PICKUP_SECONDS = 0.7f;
    static constexpr float PICKUP_HEIGHT = 2.4f;
    static constexpr float PICKUP_RISE = 1.6f;
    // A duel blow: its damage rises over the one hit, and the screen flashes.
    static constexpr float BLOW_SECONDS = 0.8f;
    static constexpr float FLASH_SECONDS = 0.18f;

    // `gems`: the level's collected gems before they are multiplied.
    // Makes the displays on the screen's elements; an element missing is a fault (Faults).
    void Bind(BuiltScreen& screen, Characters* roster, LevelBossPhase* boss, Engine::Camera* camera);
    void SetMultiplier(Engine::ObservableValue<int>* multiplier, Engine::ObservableValue<int>* gems) {
        _multiplier = multiplier;
        _gems = gems;
    }
    const std::vector<std::string>& Faults() const { return _faults; }

    // What the duel shows (for tests and the trace): the meter's fill and the lit multiplier
    // (0 while none is lit).
    float DuelMeter() const { return _meterShown; }
    int LitMultiplier() const { return _litMultiplier; }

    // The gems picked up in this level so far (each rise pops a "+N" with a sparkle).
    void SetPickups(Engine::ObservableValue<int>* collected);

    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    void Rebind(Switchable& switchable);
    void PlaceBar(Engine::SceneObject* bar, const Engine::SceneObject* target, float height);
    void UpdateDuel();
    void EnemyHit(Health& health);
    void Blow(bool byRider, int damage);
    void UpdateBlow();
    void Picked(int collected);
    void UpdatePickup(const Engine::SceneObject* rider);

    Engine::Ref<Engine::SceneObject> _root, _riderBar, _monsterBar, _duel, _duelPrompt, _multiplierGroup, _go,
        _riderHealth, _ammo, _pickup, _sparkle;
    Engine::Ref<TextLabel> _pickupText, _blowText;
    Engine::Ref<Engine::SceneObject> _blow, _blowTarget;
    Engine::Ref<Engine::Graphic> _flash;
    float _blowLeft = 0.0f, _flashLeft = 0.0f;
    std::array<char, 16> _blowBuffer{};
    Engine::Ref<Engine::ParticleSystem> _sparkles, _burst;
    Engine::Ref<Health> _enemyHealth;
    Engine::Ref<Engine::Image> _meter, _playerDuel, _bossDuel;
    Engine::Ref<TextLabel> _multiplierText, _multipliedGems;
    Engine::Ref<UI_CharacterWorldHealth> _riderWorld, _monsterWorld;
    Engine::Ref<Characters> _roster;
    Engine::Ref<LevelBossPhase> _boss;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::UiCanvas> _canvas;
    Engine::Ref<FightingState> _fight;
    Engine::Ref<Engine::SceneObject> _enemy;
    Engine::Ref<Engine::ObservableValue<int>> _multiplier, _gems, _picked;
    int _lastCollected = 0;
    float _pickupLeft = 0.0f;
    std::array<char, 16> _pickupBuffer{};
    std::vector<std::string> _faults;
    float _goLeft = 0.0f;
    float _meterShown = 0.0f;
    int _litMultiplier = 0;
    long long _shownGems = -1;
    int _collected = 0;
    float _countTime = 0.0f;
    std::array<char, 48> _buffer{};
};

} // namespace Morvane
