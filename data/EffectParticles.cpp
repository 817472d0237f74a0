/*
 * Builds explosion, sparkle and confetti particle systems, each on a new child object of the given
 * parent. Each function fills in a description and passes it to AddEffect, which creates the
 * object, places and turns it, and attaches the system. Nothing plays on creation, so the caller
 * has to start the system it gets back.
 */
#include "data/EffectParticles.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Morvane {

namespace {
// `at` is in the parent's local space. The turn of -90 degrees about x takes +Z to +Y. `desc` is a
// copy, so the settings forced below do not reach the caller's description.
Engine::ParticleSystem& AddEffect(Engine::SceneObject& parent, const char* name, const glm::vec3& at,
                                  Engine::ParticleSystemDesc desc) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    object.SetLocalPosition(at);
    // Emitters send along their forward axis: up.
    object.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    desc.playOnAwake = false;
    // In world space, particles already in the air stay on their course when the parent moves on.
    desc.simulationSpace = Engine::ParticleSimulationSpace::World;
    return object.AddComponent<Engine::ParticleSystem>(desc);
}
} // namespace

Engine::ParticleSystem& EffectParticles::Explosion(Engine::SceneObject& parent, const glm::vec3& at,
                                                   float radius) {
    Engine::ParticleSystemDesc desc;
    desc.duration = 0.6f;
    desc.looping = false;
    desc.startLifetimeMin = 0.35f;
    desc.startLifetimeMax = 0.7f;
    // Fast enough that the fire reaches about as far as the blast does.
    desc.startSpeedMin = 2.0f * radius;
    // For radius 2 the speeds run from 4 to 7; over lifetimes of 0.35 to 0.7 that is 1.4 to 4.9
    // units before drag shortens it.
    desc.startSpeedMax = 3.5f * radius;
    desc.startSizeMin = 0.35f;
    desc.startSizeMax = 0.8f;
    desc.startColor = {1.0f, 0.55f, 0.15f, 1.0f};
    desc.drag = 3.0f;
    // With no steady rate, the fire comes from the burst of 40 alone, which fits under the limit
    // of 48.
    desc.rateOverTime = 0.0f;
    desc.bursts = {Engine::ParticleBurst{0.0f, 40, 1, 0.01f}};
    desc.shapeAngle = 180.0f;
    desc.shapeRadius = 0.3f;
    desc.maxParticles = 48;
    desc.randomSeed = 0x5eed01;
    return AddEffect(parent, "Explosion", at, desc);
}

Engine::ParticleSystem& EffectParticles::Sparkles(Engine::SceneObject& parent, const glm::vec3& at,
                                                  const glm::vec4& color, int count) {
    Engine::ParticleSystemDesc desc;
    desc.duration = 0.8f;
    desc.looping = false;
    desc.startLifetimeMin = 0.6f;
    desc.startLifetimeMax = 1.1f;
    desc.startSpeedMin = 1.5f;
    desc.startSpeedMax = 3.5f;
    desc.startSizeMin = 0.12f;
    desc.startSizeMax = 0.25f;
    desc.startColor = color;
    // A slightly negative gravity lets the sparkles drift upwards instead of falling.
    desc.gravityModifier = -0.05f;
    desc.drag = 1.0f;
    desc.rateOverTime = 0.0f;
    // Zero or negative counts become 1. This also protects the cast for maxParticles, where a
    // negative number would turn into a huge one.
    const int sparkles = std::max(count, 1);
    desc.bursts = {Engine::ParticleBurst{0.0f, sparkles, 1, 0.01f}};
    desc.shapeAngle = 60.0f;
    desc.shapeRadius = 0.8f;
    desc.maxParticles = static_cast<std::size_t>(sparkles);
    desc.randomSeed = 0x5eed02;
    return AddEffect(parent, "NewSparkles", at, desc);
}

Engine::ParticleSystem& EffectParticles::Confetti(Engine::SceneObject& parent, const glm::vec3& at,
                                                  const glm::vec4& color, std::uint32_t seed) {
    Engine::ParticleSystemDesc desc;
    desc.duration = 1.0f;
    // Unlike the other two effects, this one goes on emitting until it is stopped.
    desc.looping = true;
    desc.startLifetimeMin = 1.5f;
    desc.startLifetimeMax = 2.5f;
    desc.startSpeedMin = 6.0f;
    desc.startSpeedMax = 9.0f;
    desc.startSizeMin = 0.15f;
    desc.startSizeMax = 0.3f;
    desc.startColor = color;
    desc.gravityModifier = 0.35f;
    desc.drag = 0.8f;
    // At 18 a second and at most 2.5 seconds of life, about 45 pieces are alive at once, below the
    // limit of 64.
    desc.rateOverTime = 18.0f;
    desc.shapeAngle = 30.0f;
    desc.shapeRadius = 0.3f;
    desc.maxParticles = 64;
    // Seed 0 is replaced by 1, so both give the same confetti; emitters side by side need
    // different seeds to look different.
    desc.randomSeed = seed == 0 ? 1u : seed;
    return AddEffect(parent, "Confetti", at, desc);
}

} // namespace Morvane
