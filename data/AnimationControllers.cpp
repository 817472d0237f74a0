/*
 * Builds the animation state machines for the rider and the monster in code. Small helpers make
 * the states and transitions, and each public function fills a description with parameters, states
 * and any-state transitions before handing it to Build. States and parameters are linked by name
 * only, so a renamed state must be changed in each transition that leads to it.
 */
#include "data/AnimationControllers.h"

#include "combat/CharacterAnimator.h"
#include "combat/MeleeAttackBehaviourState.h"
#include "combat/MonsterAnimator.h"
#include "platform/anim/AnimatorController.h"

#include <string>

namespace Morvane {

namespace {
Engine::AnimatorStateDesc Once(std::string name, float length, std::string next) {
    Engine::AnimatorStateDesc state;
    state.name = std::move(name);
    state.length = length;
    // The way out carries no condition, so it waits for no parameter. An empty next adds no
    // transition at all, and the state has no exit of its own.
    if (!next.empty()) state.transitions.push_back({std::move(next), {}, true, 1.0f, false});
    return state;
}

Engine::AnimatorStateDesc Swing(std::string name, float length) {
    Engine::AnimatorStateDesc state = Once(std::move(name), length, "Idle");
    // A factory rather than an object: each call makes a new MeleeAttackBehaviourState, so users
    // of the shared controller need not share one behaviour.
    state.behaviours.push_back([] { return std::make_unique<MeleeAttackBehaviourState>(); });
    return state;
}

Engine::AnimatorStateDesc Idle() {
    Engine::AnimatorStateDesc idle;
    // Once and Swing states return here by this exact name, and both controllers start in it.
    idle.name = "Idle";
    idle.loop = true;
    return idle;
}

Engine::AnimatorTransitionDesc OnTrigger(std::string_view trigger, std::string to) {
    return {std::move(to),
            {{std::string(trigger), Engine::AnimatorConditionMode::Trigger, 0}},
            false,
            1.0f,
            true};
}
} // namespace

std::shared_ptr<const Engine::AnimatorController> AnimationControllers::Rider() {
    // Built on the first call and then shared by all callers; the pointer is to const, so no rider
    // can alter it for the others. Initialization of a local static is thread-safe.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        Engine::AnimatorControllerDesc desc;
        desc.name = "Rider";
        desc.parameters = {
            {std::string(CharacterAnimator::TRIGGER), Engine::AnimatorParameterKind::Integer, 0},
            {std::string(CharacterAnimator::SHOOTING), Engine::AnimatorParameterKind::Bool, 0},
            {std::string(CharacterAnimator::JUMP), Engine::AnimatorParameterKind::Trigger, 0}};
        desc.states = {Idle(), Swing("Attack", 0.6f)};
        desc.defaultState = "Idle";
        // Listens to an integer: the swing is asked for while TRIGGER equals BOSS_ATTACK, and
        // other values of it start nothing here.
        desc.anyStateTransitions.push_back(
            {"Attack",
             {{std::string(CharacterAnimator::TRIGGER), Engine::AnimatorConditionMode::Equals,
               CharacterAnimator::BOSS_ATTACK}},
             false,
             1.0f,
             false});
        return Engine::AnimatorController::Build(std::move(desc));
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> AnimationControllers::Monster() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        Engine::AnimatorControllerDesc desc;
        desc.name = "Monster";
        // Each of these five triggers has its own any-state transition below; a new one needs an
        // entry in both lists and a state to lead to.
        for (std::string_view trigger :
             {MonsterAnimator::APPEAR, MonsterAnimator::ATTACK_PROJECTILE, MonsterAnimator::TAKE_DAMAGE,
              MonsterAnimator::ATTACK_MELEE, MonsterAnimator::DIE})
            desc.parameters.push_back({std::string(trigger), Engine::AnimatorParameterKind::Trigger, 0});
        // Bite is the only state here made by Swing, so it alone carries the melee behaviour;
        // Shoot is a plain timed state.
        desc.states = {Idle(),
                       Once("Appear", 0.5f, "Idle"),
                       Once("Shoot", 0.4f, "Idle"),
                       Once("Hurt", 0.3f, "Idle"),
                       Swing("Bite", 0.8f),
                       Once("Dead", 1.0f, "")};
        desc.defaultState = "Idle";
        // Death first: once dead no other trigger leaves the pose.
        desc.anyStateTransitions = {OnTrigger(MonsterAnimator::DIE, "Dead"),
                                    OnTrigger(MonsterAnimator::ATTACK_MELEE, "Bite"),
                                    OnTrigger(MonsterAnimator::APPEAR, "Appear"),
                                    OnTrigger(MonsterAnimator::ATTACK_PROJECTILE, "Shoot"),
                                    OnTrigger(MonsterAnimator::TAKE_DAMAGE, "Hurt")};
        // The description is moved into Build and not used afterwards, so additions belong above
        // this line.
        return Engine::AnimatorController::Build(std::move(desc));
    }();
    return controller;
}

} // namespace Morvane
