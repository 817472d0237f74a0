/*
 * Runs a gem burst as a small state machine driven by OnUpdate: Play starts the wait, Attract
 * begins the pull, Catch removes particles near the attractor, and Finish ends it. Carried gems
 * are held back on up to two counters and released through Land, which keeps _carried in step with
 * what the counters still hold. Stop releases the rest, so an interrupted burst leaves no gems
 * held; the completion runs only from Finish.
 */
#include "economy/GemAttraction.h"

#include "combat/PooledSound.h"
#include "economy/UI_Attractor.h"
#include "economy/UI_GemParticles.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <glm/geometric.hpp>
#include <utility>

namespace Morvane {

void GemAttraction::Carry(int gems) {
    if (gems <= 0) return;
    _carried += gems;
    if (UI_Currency<CurrencyGems>* counter = _counter.Get()) counter->Hold(gems);
    if (UI_Currency<CurrencyGems>* counter = _also.Get()) counter->Hold(gems);
}

void GemAttraction::Play(float attractDelay, std::function<void()> onOver) {
    const int carried = _carried;
    _carried = 0; // a new play keeps what the previous one still carried
    // With nothing carried, this Stop lands no gems, and the counters go on holding them for the
    // new burst.
    Stop();
    _carried = carried;
    if (UI_GemParticles* particles = _particles.Get()) particles->Play();
    _onOver = std::move(onOver);
    _wait = attractDelay;
    _state = State::Waiting;
}

void GemAttraction::Attract(std::function<void()> onOver) {
    if (UI_GemParticles* particles = _particles.Get()) particles->RemoveAllInfluences();
    _onOver = std::move(onOver);
    _state = State::Attracting;
    _started = false;
    _emptySeen = false;
    _attracting = 0.0f;
}

void GemAttraction::Stop() {
    _state = State::Idle;
    if (UI_GemParticles* particles = _particles.Get()) particles->RemoveAllInfluences();
    Land(_carried);
}

void GemAttraction::OnDisabled() {
    Stop();
}

void GemAttraction::OnDestroyed() {
    Stop();
}

// Capped at what is still carried, so the counters are not asked to release more than Carry held
// back.
void GemAttraction::Land(int gems) {
    gems = std::min(gems, _carried);
    if (gems <= 0) return;
    _carried -= gems;
    if (UI_Currency<CurrencyGems>* counter = _counter.Get()) counter->Land(gems);
    if (UI_Currency<CurrencyGems>* counter = _also.Get()) counter->Land(gems);
}

void GemAttraction::OnUpdate() {
    if (_state == State::Waiting) {
        _wait -= DeltaTime();
        // The completion is moved into Attract's parameter first, and Attract then stores it
        // again. The pull itself starts on the next frame.
        if (_wait <= 0.0f) Attract(std::move(_onOver));
        return;
    }
    if (_state != State::Attracting) return;
    UI_GemParticles* particles = _particles.Get();
    if (!_started) {
        // The first frame: the attractor takes hold, and the carried gems are shared out among
        // the particles there are now.
        _started = true;
        if (UI_Attractor* attractor = _attractor.Get(); particles && attractor)
            particles->AddInfluence(*attractor);
        // Fixed for the whole pull: gems carried later are not in the shares and land when the
        // burst stops.
        _share = _carried;
        _sharedAmong = particles ? particles->ParticleCount() : 0;
        _caught = 0;
    }
    _attracting += DeltaTime();
    // Without particles the burst ends on its first attracting frame, so the completion still
    // runs.
    if (_emptySeen || !particles || _attracting >= MAX_ATTRACT_SECONDS) {
        if (particles && particles->IsAlive()) particles->Clear();
        Finish();
        return;
    }
    if (!particles->IsAlive()) {
        _emptySeen = true; // the completion runs on the next frame
        return;
    }
    Catch();
}

void GemAttraction::Catch() {
    UI_GemParticles* particles = _particles.Get();
    const UI_Attractor* attractor = _attractor.Get();
    if (!particles || !attractor) return;
    const glm::vec2 at = attractor->Field().position;
    const float reach = _catchDistance * UI_GemParticles::CANVAS_UNITS_PER_UNIT;
    int i = 0;
    for (UI_GemParticles::Particle& p : particles->Particles()) {
        // Skipping particles with no lifetime left keeps one from being caught twice.
        if (p.remainingLifetime > 0.0f && glm::length(p.position - at) <= reach) {
            p.remainingLifetime = 0.0f;
            // `i` is the place in the list, not the number caught: catching places 0, 1 and 2
            // together plays two sounds.
            if (i % 2 == 0 && _sound) PlayPooledSound(GetScene(), *_sound);
            // Its share: the k-th of n takes share*(k+1)/n - share*k/n, so all n land it whole.
            if (_caught < _sharedAmong) {
                // 10 gems among 3 particles land as 3, 3 and 4. The products are 64-bit so that
                // large amounts do not overflow.
                const std::int64_t k = _caught;
                Land(static_cast<int>(std::int64_t{_share} * (k + 1) / _sharedAmong -
                                      std::int64_t{_share} * k / _sharedAmong));
            }
            // Also counts particles beyond _sharedAmong, which land nothing but still reach the
            // callback.
            ++_caught;
            if (_onCaught) _onCaught(_sharedAmong);
        }
        ++i;
    }
}

void GemAttraction::Finish() {
    Stop();
    if (_onOver) {
        // Moved out before the call, because the completion may start another burst that stores
        // its own.
        const std::function<void()> onOver = std::move(_onOver);
        _onOver = {};
        onOver();
    }
}

} // namespace Morvane
