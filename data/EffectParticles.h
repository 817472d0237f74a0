#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class ParticleSystem;
class SceneObject;
} // namespace Engine

namespace Morvane {

// The particle effects the designer data's builders put on templates. Each is a child object of
// `parent` at `at` that stays quiet until played, with a fixed seed of its own, so an effect never
// draws from the game's random numbers and a run stays repeatable.
class EffectParticles {
public:
    // A fiery burst in every direction (an explosive going off).
    static Engine::ParticleSystem& Explosion(Engine::SceneObject& parent, const glm::vec3& at, float radius);
    // Sparkles rising and spreading above a monster (a fight with a monster not yet unlocked).
    static Engine::ParticleSystem& Sparkles(Engine::SceneObject& parent, const glm::vec3& at,
                                            const glm::vec4& color, int count);
    // Confetti of one colour thrown up and drifting down for as long as it plays (a finish line).
    static Engine::ParticleSystem& Confetti(Engine::SceneObject& parent, const glm::vec3& at,
                                            const glm::vec4& color, std::uint32_t seed);
};

} // namespace Morvane
