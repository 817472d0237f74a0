/*
 * Describes two spark bursts and keeps one live particle system of each for the scene. Attach asks
 * for both systems and hands them to the damageable; each request goes through Make, which returns
 * the kept system or builds it from its description.
 */
#include "combat/HitSparks.h"

#include "combat/Damageable.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

Engine::ParticleSystemDesc HitSparks::SmallDesc() {
    Engine::ParticleSystemDesc desc;
    // One burst as the effect plays, then it falls quiet until the next hit plays it again.
    desc.duration = 0.1f;
    desc.looping = false;
    desc.playOnAwake = false;
    // With no steady rate the burst below is the only source of sparks, so one play gives one
    // spray.
    desc.rateOverTime = 0.0f;
    desc.bursts = {Engine::ParticleBurst{0.0f, 10, 1, 0.01f}};
    desc.startLifetimeMin = 0.18f;
    desc.startLifetimeMax = 0.35f;
    desc.startSpeedMin = 3.5f;
    desc.startSpeedMax = 7.0f;
    desc.startSizeMin = 0.1f;
    desc.startSizeMax = 0.2f;
    desc.startColor = {1.0f, 0.6f, 0.16f, 1.0f}; // hot orange, bright on grass, sand and sky
    desc.gravityModifier = 0.6f;
    desc.drag = 2.0f;
    desc.shapeAngle = 180.0f;
    desc.shapeRadius = 0.15f;
    desc.simulationSpace = Engine::ParticleSimulationSpace::World; // sparks stay where they flew
    desc.maxParticles = 60;
    desc.randomSeed = 43;
    return desc;
}

Engine::ParticleSystemDesc HitSparks::LargeDesc() {
    // Starts from the small burst, so a change to gravity, drag, shape or duration there reaches
    // this one too; only the differences follow.
    Engine::ParticleSystemDesc desc = SmallDesc();
    desc.bursts = {Engine::ParticleBurst{0.0f, 18, 1, 0.01f}};
    desc.startLifetimeMax = 0.45f;
    desc.startSpeedMax = 9.0f;
    desc.startSizeMin = 0.14f;
    desc.startSizeMax = 0.3f;
    desc.startColor = {1.0f, 0.78f, 0.3f, 1.0f};
    desc.maxParticles = 90;
    desc.randomSeed = 61;
    return desc;
}

void HitSparks::Attach(Damageable& damageable) {
    damageable.SetSmall(&Small());
    damageable.SetLarge(&Large());
}

Engine::ParticleSystem& HitSparks::Small() {
    return Make(_small, "HitSparks", SmallDesc());
}

Engine::ParticleSystem& HitSparks::Large() {
    return Make(_large, "HeavyHitSparks", LargeDesc());
}

Engine::ParticleSystem& HitSparks::Make(Engine::Ref<Engine::ParticleSystem>& kept, const char* name,
                                        const Engine::ParticleSystemDesc& desc) {
    // The reference is the caller's own member, so storing the new system below is what makes the
    // next call return it here.
    if (Engine::ParticleSystem* system = kept.Get()) return *system;
    Engine::ParticleSystem& system = _scene.CreateObject(name).AddComponent<Engine::ParticleSystem>(desc);
    kept = &system;
    return system;
}

} // namespace Morvane
