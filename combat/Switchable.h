#pragma once
#include "flow/Poolable.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

namespace Engine {
class ParticleSystem;
class PathSpline;
} // namespace Engine

namespace Morvane {

class Character;
class DefaultAmmunition;
class FightingState;
class Followable;
class Health;
class LevelBuilderPhase;
class MainPhase;
class Mover;
class WaitTime;

// The pooled roster entry of a fighter. When it replaces another fighter it takes over the old
// one's place on the path, its hit points and its special ammunition, sends the old one back to
// its pool and, when asked, rides on after a short delay.
class Switchable : public Poolable {
public:
    static constexpr float DEFAULT_WAIT = 1.0f;

    // --- editor data
    // Played on the incoming fighter when it replaces another.
    void SetParticles(Engine::ParticleSystem* particles);
    // Seconds before the incoming fighter rides on.
    void SetWait(float seconds) { _wait = seconds; }
    // The fighter's delayed-call component; the one on the same object when not set.
    void SetWaitTime(WaitTime* waitTime);

    // --- the fighter's components, found on the same object
    Character* GetCharacter() const { return _character.Get(); }
    Health* GetHealth() const { return _health.Get(); }
    Mover* GetMover() const { return _mover.Get(); }
    Followable* GetFollowable() const { return _followable.Get(); }
    DefaultAmmunition* GetAmmunition() const { return _ammunition.Get(); }
    FightingState* GetFightable() const { return _fightable.Get(); }
    float Wait() const { return _wait; }

    // Character.Initialize(path, min, max).
    void Initialize(Engine::PathSpline* path, float min, float max);
    // The swap. Without an old fighter only the hit points are reset to their default.
    void Initialize(Switchable* old, MainPhase* move, LevelBuilderPhase* reset, const glm::vec3& position,
                    bool shouldMove);

    void OnCreated() override { LookUp(); }

private:
    void LookUp();

    Engine::Ref<Engine::ParticleSystem> _particles;
    float _wait = DEFAULT_WAIT;
    Engine::Ref<WaitTime> _waitTime;
    Engine::Ref<Character> _character;
    Engine::Ref<Health> _health;
    Engine::Ref<Mover> _mover;
    Engine::Ref<Followable> _followable;
    Engine::Ref<DefaultAmmunition> _ammunition;
    Engine::Ref<FightingState> _fightable;
};

} // namespace Morvane
