/*
 * Runs particle effects on the CPU: cleaned settings go in, and a flat pool of particles is aged,
 * moved and refilled once per frame. Play resets the cycle clock, burst counters and random seed;
 * after that OnLateUpdate drives Simulate, which calls Emission last, and new particles enter the
 * pool through EmitOne. Stopping only ends emission, since Simulate goes on with whatever is still
 * live. Force fields list themselves in a scene service while enabled, and systems read either
 * that list or their own influences.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 1e-3f;
// Must stay above zero: a burst that repeats until the cycle ends would never get there with an
// interval of 0.
constexpr float kMinInterval = 1e-3f;
// Time sums drift by float rounding: a particle owed this close to whole is emitted, a burst or
// cycle end this close to now is reached.
constexpr double kTolerance = 1e-6;
// A long frame over a very short looping cycle would otherwise loop for a long time.
constexpr int kMaxCyclesPerFrame = 1000;

// NaN and infinity become the fallback, which is returned without being raised to the lowest
// value; finite input is raised, so -3 with a lowest of 0 gives 0.
float Sane(float value, float fallback, float lowest = 0.0f) {
    return std::isfinite(value) ? std::max(value, lowest) : fallback;
}
} // namespace

// --- ParticleSystem

ParticleSystem::ParticleSystem(ParticleSystemDesc desc) {
    SetDesc(std::move(desc));
}

void ParticleSystem::SetDesc(ParticleSystemDesc desc) {
    desc.duration = Sane(desc.duration, 5.0f, kMinDuration);
    desc.startDelay = Sane(desc.startDelay, 0.0f);
    desc.startLifetimeMin = Sane(desc.startLifetimeMin, 5.0f);
    // Each minimum is cleaned before its maximum, because a non-finite maximum falls back to the
    // cleaned minimum and the range shrinks to one value.
    desc.startLifetimeMax = Sane(desc.startLifetimeMax, desc.startLifetimeMin);
    // Speeds, gravity and the force multiplier may be negative, so their lower bound is the most
    // negative float.
    desc.startSpeedMin = Sane(desc.startSpeedMin, 0.0f, -std::numeric_limits<float>::max());
    desc.startSpeedMax = Sane(desc.startSpeedMax, desc.startSpeedMin, -std::numeric_limits<float>::max());
    desc.startSizeMin = Sane(desc.startSizeMin, 1.0f);
    desc.startSizeMax = Sane(desc.startSizeMax, desc.startSizeMin);
    desc.gravityModifier = Sane(desc.gravityModifier, 0.0f, -std::numeric_limits<float>::max());
    desc.drag = Sane(desc.drag, 0.0f);
    desc.rateOverTime = Sane(desc.rateOverTime, 0.0f);
    desc.shapeAngle = std::min(Sane(desc.shapeAngle, 0.0f), 180.0f);
    desc.shapeRadius = Sane(desc.shapeRadius, 0.0f);
    desc.externalForcesMultiplier =
        Sane(desc.externalForcesMultiplier, 1.0f, -std::numeric_limits<float>::max());
    for (ParticleBurst& b : desc.bursts) {
        b.time = Sane(b.time, 0.0f);
        b.count = std::max(b.count, 0);
        b.interval = Sane(b.interval, kMinInterval, kMinInterval);
    }
    _desc = std::move(desc);
    // Emission indexes this by burst, so its size must follow the burst list.
    _burstsFired.assign(_desc.bursts.size(), 0);
    // New particles are appended, so cutting the tail drops the latest ones.
    if (_particles.size() > _desc.maxParticles) _particles.resize(_desc.maxParticles);
    // A capacity of 0 means nothing has been emitted or played yet; the memory is then left for
    // Play or Emit to reserve.
    if (_particles.capacity() != 0 && _particles.capacity() < _desc.maxParticles)
        _particles.reserve(_desc.maxParticles);
}

template <typename F> void ParticleSystem::ForSystems(bool withChildren, F&& apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    _scratch.clear();
    Object().GetComponentsInChildren(_scratch, true);
    for (ParticleSystem* system : _scratch)
        apply(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // Both flags are needed: a one-shot that has finished emitting but still has live
        // particles is playing, not emitting, and may start again.
        if (s._playing && s._emitting) return;
        s._playing = true;
        s._emitting = true;
        s._time = 0.0;
        s._delayLeft = s._desc.startDelay;
        s._owed = 0.0;
        std::fill(s._burstsFired.begin(), s._burstsFired.end(), 0);
        // Reseeding at each start makes a fixed seed repeat the same draws; only a seed of 0 takes
        // a number from the scene's generator.
        s._random.Seed(s._desc.randomSeed != 0 ? s._desc.randomSeed : s.GetScene().GetRandom().NextUInt());
        if (s._particles.capacity() < s._desc.maxParticles) s._particles.reserve(s._desc.maxParticles);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehaviour behaviour) {
    ForSystems(withChildren, [behaviour](ParticleSystem& s) {
        s._playing = false;
        s._emitting = false;
        if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) s._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Emit may come before any Play, so it reserves the pool too. Requests beyond the room left
    // are dropped by EmitOne: with 990 live of 1000, Emit(30) adds 10.
    if (_particles.capacity() < _desc.maxParticles) _particles.reserve(_desc.maxParticles);
    for (int i = 0; i < count; ++i)
        EmitOne();
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (_desc.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return Object().Position() + Object().Rotation() * particle.position;
}

void ParticleSystem::AddInfluence(ParticleForceField& field) {
    // A field listed twice would pull twice.
    for (const Ref<ParticleForceField>& known : _influences)
        if (known.Get() == &field) return;
    _influences.emplace_back(field);
}

void ParticleSystem::RemoveInfluence(ParticleForceField& field) {
    std::erase_if(_influences, [&](const Ref<ParticleForceField>& r) { return !r || r.Get() == &field; });
}

void ParticleSystem::OnEnabled() {
    // A system disabled while emitting keeps its flags, so on being enabled again Play returns
    // early and the cycle resumes where it was.
    if (_desc.playOnAwake) Play(false);
}

void ParticleSystem::OnLateUpdate() {
    Simulate(DeltaTime());
}

glm::vec3 ParticleSystem::Pull(const ParticleForceField& field, const glm::vec3& worldPosition) const {
    const glm::vec3 toField = field.Object().Position() - worldPosition;
    const float distance = glm::length(toField);
    // The first test avoids dividing by almost zero at the field's centre; the negated second one
    // also rejects a NaN distance.
    if (distance < 1e-6f || !(distance <= field.range)) return glm::vec3(0.0f);
    // Dividing by the distance leaves a pull of constant size within range. With strength 10,
    // multiplier 0.5 and an offset of (4, 0, 0), the factor is 1.25 and the pull (5, 0, 0).
    return toField * (field.strength * _desc.externalForcesMultiplier / distance);
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f)) return; // paused
    if (!_particles.empty()) {
        // Age, dropping the expired but keeping the order of the rest.
        std::size_t kept = 0;
        // Survivors are copied down in place; the write index never passes the read position, so
        // no unread particle is overwritten.
        for (Particle& p : _particles) {
            p.remainingLifetime -= dt;
            if (p.remainingLifetime > 0.0f) _particles[kept++] = p;
        }
        _particles.resize(kept);
    }
    if (!_particles.empty()) {
        const bool local = _desc.simulationSpace == ParticleSimulationSpace::Local;
        // In world space a zero origin and identity rotation let the same formulas below serve
        // both spaces.
        const glm::vec3 origin = local ? Object().Position() : glm::vec3(0.0f);
        const glm::quat rotation = local ? Object().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        const glm::quat toLocal = glm::conjugate(rotation);

        std::span<const Ref<ParticleForceField>> fields;
        if (_desc.externalForces) {
            if (_desc.forceFilter == ParticleForceFilter::List)
                fields = _influences;
            else if (const auto* registry = GetScene().FindService<ParticleForceFields>())
                fields = registry->Fields();
        }
        // Turned into simulation space, so particles of a tilted local emitter still fall along
        // the world's down.
        const glm::vec3 gravity = toLocal * glm::vec3(0.0f, -kGravity * _desc.gravityModifier, 0.0f);
        for (Particle& p : _particles) {
            glm::vec3 acceleration = gravity;
            float drag = _desc.drag;
            if (!fields.empty()) {
                const glm::vec3 world = origin + rotation * p.position;
                glm::vec3 pull(0.0f);
                for (const Ref<ParticleForceField>& ref : fields) {
                    const ParticleForceField* field = ref.Get();
                    if (!field || !field->IsActiveAndEnabled()) continue;
                    const glm::vec3 f = Pull(*field, world);
                    // Out of range Pull gives zero, and then the field's drag is skipped as well.
                    if (f == glm::vec3(0.0f)) continue;
                    pull += f;
                    drag += std::max(field->drag, 0.0f);
                }
                acceleration += toLocal * pull;
            }
            p.velocity += acceleration * dt;
            // Exponential decay does not depend on how time is split into frames and cannot
            // reverse the velocity: drag 2 over 0.1 s keeps about 82%, as do two steps of 0.05 s.
            if (drag > 0.0f) p.velocity *= std::exp(-drag * dt);
            p.position += p.velocity * dt;
        }
    }
    // Must precede the check below, so that particles born in a one-shot's last step keep it
    // playing.
    Emission(dt);
    if (_playing && !_emitting && _particles.empty()) _playing = false; // a one-shot cycle is over
}

void ParticleSystem::Emission(float dt) {
    if (!_emitting) return;
    double step = dt;
    // Only the part of the frame left after the delay emits: with 0.03 s of delay and a 0.05 s
    // frame, 0.02 s remain.
    if (_delayLeft > 0.0) {
        const double used = std::min(_delayLeft, step);
        _delayLeft -= used;
        step -= used;
    }
    const double duration = _desc.duration;
    // Splits the frame at cycle ends. With duration 1, time 0.9 and a step of 0.3, it runs 0.1,
    // wraps, then runs 0.2. Time left over at the cycle cap is discarded.
    for (int cycles = 0; step > 0.0 && _emitting && cycles < kMaxCyclesPerFrame;) {
        const double chunk = std::min(step, duration - _time);
        _time += chunk;
        step -= chunk;

        // Fractions carry over between frames and cycles: at 10 per second and 0.016 s frames, the
        // seventh frame reaches 1.12, emits one and keeps 0.12.
        _owed += _desc.rateOverTime * chunk;
        const double whole = std::floor(_owed + kTolerance);
        // The tolerance can round up to a whole particle not quite owed, so the remainder is held
        // at 0 or more.
        _owed = std::max(_owed - whole, 0.0);
        for (auto i = static_cast<long long>(whole); i > 0; --i)
            EmitOne();

        for (std::size_t i = 0; i < _desc.bursts.size(); ++i) {
            const ParticleBurst& b = _desc.bursts[i];
            // Counting repeats lets a long frame catch up. For time 0, 3 cycles and interval 0.01,
            // reaching 0.016 fires two, and the third waits for 0.02. Repeats at or past the
            // duration do not fire.
            int& fired = _burstsFired[i];
            // cycles <= 0: repeat until the emission cycle ends.
            while ((b.cycles <= 0 || fired < b.cycles) && b.time + fired * b.interval <= _time + kTolerance &&
                   b.time + fired * b.interval < duration) {
                Emit(b.count);
                ++fired;
            }
        }

        // Checked after the bursts, so those due late in the cycle fire before the counters are
        // reset.
        if (_time >= duration - kTolerance) {
            ++cycles;
            if (_desc.looping) {
                _time = 0.0;
                std::fill(_burstsFired.begin(), _burstsFired.end(), 0);
            } else {
                _emitting = false;
            }
        }
    }
}

void ParticleSystem::EmitOne() {
    // Returns before any random draw, so dropped particles do not advance the generator.
    // Reordering the draws below would change what a fixed seed produces.
    if (_particles.size() >= _desc.maxParticles) return;
    const float tau = glm::two_pi<float>();
    // The square root spreads points evenly over the disc's area: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    const float r = _desc.shapeRadius * std::sqrt(_random.Value());
    const float at = _random.Range(0.0f, tau);
    const glm::vec3 offset(r * std::cos(at), r * std::sin(at), 0.0f);

    const float cosSpread = std::cos(glm::radians(_desc.shapeAngle));
    // Drawing the cosine uniformly spreads directions evenly over the cone's solid angle. An angle
    // of 0 gives only straight ahead; 180 gives the range -1 to 1, the full sphere.
    const float cosTheta = _random.Range(cosSpread, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float around = _random.Range(0.0f, tau);
    const glm::vec3 direction(sinTheta * std::cos(around), sinTheta * std::sin(around), cosTheta);

    Particle p;
    const float speed = _random.Range(_desc.startSpeedMin, _desc.startSpeedMax);
    p.startLifetime = _random.Range(_desc.startLifetimeMin, _desc.startLifetimeMax);
    p.remainingLifetime = p.startLifetime;
    p.size = _random.Range(_desc.startSizeMin, _desc.startSizeMax);
    p.color = _desc.startColor;
    // World particles take the emitter's pose once, at birth; local ones stay relative and get the
    // pose whenever WorldPosition is asked.
    if (_desc.simulationSpace == ParticleSimulationSpace::World) {
        const glm::quat rotation = Object().Rotation();
        p.position = Object().Position() + rotation * offset;
        p.velocity = rotation * direction * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    _particles.push_back(p);
}

// --- ParticleForceField

void ParticleForceField::OnEnabled() {
    auto& fields = GetScene().Service<ParticleForceFields>()._fields;
    // Empty references are swept out here, so the list does not gather them as fields come and go.
    std::erase_if(fields, [](const Ref<ParticleForceField>& r) { return !r; });
    fields.emplace_back(*this);
}

void ParticleForceField::OnDisabled() {
    if (auto* registry = GetScene().FindService<ParticleForceFields>())
        std::erase_if(registry->_fields,
                      [this](const Ref<ParticleForceField>& r) { return !r || r.Get() == this; });
}

} // namespace Engine
