#pragma once
#include "flow/State.h"
#include "movement/CameraState.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Morvane {

class CharacterAnimator;
class Damageable;
class Death;
class Equipment;
class Monster;
class Mover;
class WaitTime;

// The rider fighting the monster of an encounter: its body turns toward the monster, and after the
// encounter's start delay its weapon fires at the monster's target while the player keeps steering
// sideways; in a tap battle (camera state EnemyTap) each tap fires one shot instead. The rider's
// death calls the encounter back through the callback given to Initialize.
//
// Fighting says that a fight with Enemy is under way and not yet won: it outlives a death, so that a
// revive can begin the same fight again.
class FightingState : public State {
public:
    using Callback = std::function<void()>;

    // --- editor data
    // The rider's gun (aimed from) and the object turned toward the monster.
    void SetBarrel(Engine::SceneObject* barrel) { _barrel = barrel; }
    void SetBody(Engine::SceneObject* body) { _body = body; }
    // Two fixed turns after aiming (degrees about local axes), to fit the model's rest orientation.
    void SetRotationOne(float degrees, const glm::vec3& axis) {
        _amountOne = degrees;
        _directionOne = axis;
    }
    void SetRotationTwo(float degrees, const glm::vec3& axis) {
        _amountTwo = degrees;
        _directionTwo = axis;
    }
    // The sibling components, found on the same object when created unless set.
    void SetDeath(Death* death);
    void SetEquipment(Equipment* equipment);
    void SetAnimator(CharacterAnimator* animator);
    void SetWaitTime(WaitTime* waitTime);
    void SetMover(Mover* mover);
    void SetDamageable(Damageable* damageable);

    // --- the fight
    Engine::Ref<Monster> Enemy;
    bool Fighting = false;
    // The camera state of the fight (Battle, EnemyTap for a tap battle, ...).
    CameraState State = CameraState::Battle;

    float Delay() const { return _delay; }
    // The state is running and aims the body.
    bool MovementBegan() const { return _movementBegan; }
    // A tap battle accepts taps.
    bool ShootingBegan() const { return _shootingBegan; }

    // Called by Character.Fight just before it switches to this state.
    void Initialize(Monster* enemy, float delay, Callback onDefeat, CameraState state);

    void OnStateStart() override;
    void Tick() override;
    void End() override;

    // The delayed start of shooting.
    void Begin();
    // The rider's death handler: calls the encounter back.
    void Defeat();

    Engine::Event<FightingState&>& OnBegin() { return _onBegin; }
    Engine::Event<FightingState&>& OnEnd() { return _onEnd; }
    Engine::Event<Monster*>& OnTapFightBegin() { return _onTapFightBegin; }
    Engine::Event<Monster*>& OnTapFightEnd() { return _onTapFightEnd; }
    Engine::Event<Monster*>& OnTargetFound() { return _onTargetFound; }

    void OnCreated() override;
    // Aiming runs after every tick of the frame.
    void OnLateUpdate() override;

private:
    void Aim();
    bool Tapped() const;

    Engine::Ref<Engine::SceneObject> _barrel;
    Engine::Ref<Engine::SceneObject> _body;
    Engine::Ref<Death> _death;
    Engine::Ref<Equipment> _equipment;
    Engine::Ref<CharacterAnimator> _animator;
    Engine::Ref<WaitTime> _waitTime;
    Engine::Ref<Mover> _mover;
    Engine::Ref<Damageable> _damageable;
    float _amountOne = 90.0f;
    glm::vec3 _directionOne{0.0f, 1.0f, 0.0f};
    float _amountTwo = 90.0f;
    glm::vec3 _directionTwo{0.0f, 1.0f, 0.0f};

    float _delay = 1.0f;
    Callback _onDefeat;
    bool _movementBegan = false;
    bool _shootingBegan = false;

    Engine::Ref<Death> _subscribedDeath;
    Engine::Subscription _deathSubscription;

    Engine::Event<FightingState&> _onBegin;
    Engine::Event<FightingState&> _onEnd;
    Engine::Event<Monster*> _onTapFightBegin;
    Engine::Event<Monster*> _onTapFightEnd;
    Engine::Event<Monster*> _onTargetFound;
};

} // namespace Morvane
