#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <span>
#include <vector>

namespace Engine {

// One live particle. Positions and velocities are in the system's simulation space (see
// ParticleSimulationSpace); WorldPosition converts.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float startLifetime = 1.0f;
    // Seconds left; a particle set to 0 or below is removed at the next step (and not drawn).
    float remainingLifetime = 1.0f;

    float Age() const { return startLifetime - remainingLifetime; }
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

// World: particles stay where they were emitted when the emitter moves. Local: they move with the
// emitter's position and rotation (its scale is ignored).
enum class ParticleSimulationSpace { World, Local };
enum class ParticleStopBehaviour { StopEmitting, StopEmittingAndClear };
// All: every enabled force field of the scene pulls; List: only those added as influences.
enum class ParticleForceFilter { All, List };

// What an effect looks like: plain data that asset loaders fill in. Ranges draw uniformly.
struct ParticleSystemDesc {
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true; // plays (itself, not its children) each time it is enabled
    float startDelay = 0.0f;
    float startLifetimeMin = 5.0f, startLifetimeMax = 5.0f;
    float startSpeedMin = 5.0f, startSpeedMax = 5.0f;
    float startSizeMin = 1.0f, startSizeMax = 1.0f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f; // times the world's downward 9.81
    float drag = 0.0f;            // fraction of speed lost per second is about 1 - e^-drag
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    std::size_t maxParticles = 1000; // the pool; emission beyond it is dropped
    std::uint32_t randomSeed = 0;    // 0: a fresh seed from the scene's random source at every Play

    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;

    // Emission shape: from a disc of `shapeRadius` across the emitter's forward axis (+Z), in
    // directions within `shapeAngle` degrees of it (180: every direction).
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;

    bool externalForces = false; // respond to ParticleForceFields
    float externalForcesMultiplier = 1.0f;
    ParticleForceFilter forceFilter = ParticleForceFilter::All;
};

class ParticleForceField;

// A particle effect: emits from its object, simulates its particles once per frame (OnLateUpdate,
// scaled time) while active and enabled, and keeps them readable for drawing and for game code
// that moves or removes them. The pool is reserved at Play, so a playing effect allocates nothing.
// Random draws come from the system's own generator, seeded from the scene's random source at
// Play (or from a fixed seed), so a run is repeatable and effects do not disturb the game's draws.
//
// Each frame: particles age and the expired are removed (order of the rest is kept), then forces
// (gravity, external fields, drag) act and they move, then new particles are emitted (at the
// emitter, not moved in the frame they are born).
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemDesc desc);

    const ParticleSystemDesc& Desc() const { return _desc; }
    // Values are checked (no negative or non-finite times, counts, sizes); the pool is re-reserved
    // and particles beyond a smaller maximum are dropped.
    void SetDesc(ParticleSystemDesc desc);

    // Starts emitting from the beginning of a cycle; a system already emitting goes on as it is.
    // Live particles are kept. withChildren: also every system in the child objects.
    void Play(bool withChildren = true);
    // Stops emitting; live particles go on until they expire (or are cleared at once).
    void Stop(bool withChildren = true,
              ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    // Removes every live particle; emission goes on if it was on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Playing from Play until Stop; a system that does not loop stops playing by itself once its
    // cycle is over and its last particle has expired.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    std::size_t ParticleCount() const { return _particles.size(); }
    std::span<Particle> Particles() { return _particles; }
    std::span<const Particle> Particles() const { return _particles; }
    glm::vec3 WorldPosition(const Particle& particle) const;
    // Seconds into the current cycle.
    float CycleTime() const { return static_cast<float>(_time); }

    // The fields that pull with ParticleForceFilter::List (and none other then).
    void AddInfluence(ParticleForceField& field);
    void RemoveInfluence(ParticleForceField& field);
    void RemoveAllInfluences() { _influences.clear(); }
    std::size_t InfluenceCount() const { return _influences.size(); }

    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    template <typename F> void ForSystems(bool withChildren, F&& apply);
    void Simulate(float dt);
    void Emission(float dt);
    void EmitOne();
    glm::vec3 Pull(const ParticleForceField& field, const glm::vec3& worldPosition) const;

    ParticleSystemDesc _desc;
    std::vector<Particle> _particles;
    std::vector<int> _burstsFired; // per burst, cycles fired in this emission cycle
    std::vector<Ref<ParticleForceField>> _influences;
    std::vector<ParticleSystem*> _scratch; // systems of a withChildren call
    Random _random;

    bool _playing = false;
    bool _emitting = false;
    double _time = 0.0;      // into the current cycle
    double _delayLeft = 0.0; // start delay still to pass
    double _owed = 0.0;      // fractional particles the rate owes
};

// Pulls the live particles of responding systems (ParticleSystemDesc::externalForces) toward its
// object's position: an acceleration of `strength` units/s^2 within `range`, plus `drag` there.
class ParticleForceField : public Component {
public:
    ParticleForceField() = default;
    explicit ParticleForceField(float strength, float range = std::numeric_limits<float>::infinity())
        : strength(strength), range(range) {}

    float strength = 10.0f;
    float range = std::numeric_limits<float>::infinity();
    float drag = 0.0f;

    void OnEnabled() override;
    void OnDisabled() override;
};

// The scene's enabled force fields, for systems that respond to all of them.
class ParticleForceFields : public SceneService {
public:
    explicit ParticleForceFields(Scene&) {}
    std::span<const Ref<ParticleForceField>> Fields() const { return _fields; }

private:
    friend class ParticleForceField;
    std::vector<Ref<ParticleForceField>> _fields;
};

} // namespace Engine
