#pragma once
#include "flow/Phase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/service/ObservableValue.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class BossEjectLine;
class Character;
class LevelBossSpawn;
class LevelBuilderPhase;
class LevelPrefab;
class TouchInput;
class UILevelBossPhase;
class UI_Phase;
struct ShakePreset;

// The boss duel at the end of a level. The rider walks up to the boss (first entry only), then
// every second tap makes it strike (at most one strike per input delay; taps during the delay
// still count), while the boss strikes back on a random timer. A blow lands when its attack
// animation reaches the hit (MeleeAttackBehaviourState calls ProcAttackEffect); each side's blows
// within half a second of its last landed one are ignored. The duel has two health bars of its
// own. Whoever drops to 0 first decides, a draw going to the rider: a lost duel kills the rider
// through the boss encounter; a won duel throws the boss down the landing strip, as far as the
// rider's remaining duel health allows, and the rider celebrates once it has landed.
//
// When the phase ends after a won duel, the gems collected in the level are multiplied by the
// landing-strip multiplier; only the extra is added to the balance, since the pickups counted
// each gem once already. A revive re-enters the phase with the boss's duel health kept.
class LevelBossPhase : public Phase {
public:
    static constexpr const char* COLLECTED_GEMS_IN_LEVEL = "CollectedGemsInLevel";
    static constexpr float MOVE_IN_RANGE_DISTANCE = 7.0f;
    static constexpr float SAME_SIDE_HIT_GUARD = 0.5f;
    static constexpr float VICTORY_DELAY = 1.5f;
    // A boss without a ragdoll is launched by force; the victory follows after this long.
    static constexpr float LAUNCH_VICTORY_DELAY = 3.0f;
    static constexpr float LAUNCH_FOV = 72.0f;
    static constexpr int DUEL_HEALTH = 100;

    bool IsBossPhase() const override { return true; }

    // --- editor data
    void SetPhaseUI(UI_Phase* ui);
    void SetTouchInput(TouchInput* touch);
    void SetHitVfx(std::shared_ptr<const Engine::Template> vfx) { _onHitVfx = std::move(vfx); }
    std::shared_ptr<const ShakePreset> bossDamagedShake;
    std::shared_ptr<const ShakePreset> playerDamagedShake;
    // Shared with the landing strip; result screens read collectedGemsInLevel.
    Engine::Ref<Engine::ObservableValue<int>> multiplier;
    Engine::Ref<Engine::ObservableValue<int>> collectedGemsInLevel;
    glm::vec3 launchFollowOffset{0.0f, -10.0f, -40.0f};
    float ejectFov = 45.0f;
    float ejectMovementSmooth = 0.5f;
    float ejectRotationSmooth = 0.3f;
    // The duel's camera stands behind the rider's duel spot, seen from the boss: to the side, up
    // and back, looking at a point between the two fighters. The circle before the duel ends with
    // the camera in front of the rider, and the walk up to the boss would leave both out of view.
    glm::vec3 duelViewOffset{2.5f, 5.0f, 9.0f};
    float duelViewFov = 60.0f;
    // The duel's camera cuts to its view as the phase begins (its first frame shows the boss)
    // instead of gliding there from the end of the circle around the rider.
    bool cutToDuelView = false;
    // Damage of every blow, both sides: lower bound included, upper excluded.
    void SetBossAttackDamageRange(glm::ivec2 range) { _bossAttackDamageRange = range; }
    // Seconds between boss attacks, uniform.
    void SetBossAttackDelayRange(glm::vec2 range) { _bossAttackDelayRange = range; }
    void SetPlayerInputDelay(float seconds) { _playerInputDelay = seconds; }
    void SetTapsToTriggerAttack(int taps) { _tapsToTriggerAttack = taps; }
    int TapsToTriggerAttack() const { return _tapsToTriggerAttack; }
    float PlayerInputDelay() const { return _playerInputDelay; }

    // --- reads
    int PlayerHealth() const;
    int BossHealth() const;
    bool IsMovingInRange() const { return _isMovingInRange; }
    bool HasResolved() const { return _hasResolved; }
    // True once the last resolution was a won duel.
    bool PlayerWon() const { return _playerWon; }
    int TotalTaps() const { return _totalTaps; }
    float PlayerInputCounter() const { return _playerInputCounter; }
    float CurrentBossAttackDelay() const { return _currentBossAttackDelay; }
    Character* Fighter() const { return _character.Get(); }
    LevelBossSpawn* Boss() const;
    UILevelBossPhase* BossUI() const { return _uiLevelBossPhase.Get(); }

    // --- the duel
    void PlayerAttack();
    void BossAttack();
    // A landed blow of the rider (fromPlayer) or of the boss.
    void ProcAttackEffect(bool fromPlayer);
    void ResolveCombat(bool playerWin);
    void Victory();
    void OnBossLandOnMultiplier(int) {}

    // Raised with every attack started (true: the rider's), every blow landed (after its damage
    // reached the duel's health bars, with that damage) and the duel's outcome (true: won).
    Engine::Event<bool>& OnAttack() { return _onAttack; }
    Engine::Event<bool, int>& OnBlow() { return _onBlow; }
    Engine::Event<bool>& OnResolved() { return _onResolved; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void CallBegin() override;
    void OnTick() override;
    void OnEnded() override;

private:
    LevelPrefab* LevelInstance() const;
    BossEjectLine* EjectLine() const;
    Engine::SceneObject* Windlines() const;
    float NextBossAttackDelay();
    Engine::Routine MoveInRange();
    Engine::Routine BeginDuelAfterMove();
    Engine::Routine VictoryAfter(float seconds);
    void ShowDuel();
    void FilmDuel(const glm::vec3& riderSpot);
    void SpawnHitVfx(const glm::vec3& position, const glm::vec3& forward);
    void ApplyGemMultiplier();

    Engine::Ref<UI_Phase> _phaseUI;
    Engine::Ref<TouchInput> _touchInput;
    std::shared_ptr<const Engine::Template> _onHitVfx;
    // The blows' bursts, made on the first blows of a level and then played again once over, so a
    // duel's later blows make no new objects.
    static constexpr std::size_t kHitEffects = 4;
    std::array<Engine::Ref<Engine::SceneObject>, kHitEffects> _hitEffects;
    glm::ivec2 _bossAttackDamageRange{20, 30};
    glm::vec2 _bossAttackDelayRange{1.7f, 2.4f};
    float _playerInputDelay = 1.0f;
    int _tapsToTriggerAttack = 2;

    float _playerInputCounter = -1.0f;
    int _totalTaps = 0;
    float _currentBossAttackDelay = 0.0f;
    double _playerLastHitDelay = -std::numeric_limits<double>::infinity();
    double _bossLastHitDelay = -std::numeric_limits<double>::infinity();
    bool _isMovingInRange = false;
    bool _hasResolved = false;
    bool _playerWon = false;
    bool _paidInDuel = false; // this level's gems were counted by a won duel

    Engine::Ref<LevelBuilderPhase> _levelBuilder;
    Engine::Ref<UILevelBossPhase> _uiLevelBossPhase;
    Engine::Ref<Character> _character;
    Engine::Ref<Engine::SceneObject> _ejectFollow;
    Engine::Ref<Engine::SceneObject> _duelView;
    Engine::Ref<Engine::SceneObject> _duelLook;
    Engine::RoutineId _moveRoutine;

    Engine::Event<bool> _onAttack;
    Engine::Event<bool, int> _onBlow;
    Engine::Event<bool> _onResolved;
    Engine::Subscription _phaseChanged;
};

} // namespace Morvane
