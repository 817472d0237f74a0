#pragma once
#include "economy/CurrencyGems.h"
#include "economy/UI_Attractor.h"
#include "economy/UI_Currency.h"
#include "economy/UI_GemParticles.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>

namespace Engine {
class Template;
}

namespace Morvane {

// The shared routine of the interface's gem bursts: the burst plays, and after a wait an attractor
// draws its particles in; each particle that comes within the catch distance of it vanishes (with
// a chime for every other one) and lands its share of the carried gems on the counter. On the
// frame after one with no particle left, the completion runs. It changes no balance: the caller
// pays, then hands the amount to Carry so that the counter counts it as it arrives.
class GemAttraction : public Engine::Component {
public:
    static constexpr float DEFAULT_CATCH = 0.38f; // units (UI_GemParticles::CANVAS_UNITS_PER_UNIT)
    // A burst that has not emptied by then ends anyway, landing what it carries.
    static constexpr float MAX_ATTRACT_SECONDS = 3.0f;
    enum class State { Idle, Waiting, Attracting };

    // --- editor data
    void SetParticles(UI_GemParticles* particles) { _particles = particles; }
    void SetAttractor(UI_Attractor* attractor) { _attractor = attractor; }
    void SetSound(const Engine::Template* sound) { _sound = sound; }
    // `also`: another counter of the same balance in view (the HUD's, under a result screen's
    // dim), so that both count alike.
    void SetCounter(UI_Currency<CurrencyGems>* counter, UI_Currency<CurrencyGems>* also = nullptr) {
        _counter = counter;
        _also = also;
    }
    float _catchDistance = DEFAULT_CATCH;
    // Runs for each caught particle with the number alive when the attraction began (a silhouette
    // fills by its share per particle).
    void SetOnCaught(std::function<void(int sharedAmong)> onCaught) { _onCaught = std::move(onCaught); }
    UI_GemParticles* Particles() const { return _particles.Get(); }

    // The gems already paid that this burst brings to the counter: held back there until landed.
    void Carry(int gems);
    int Carried() const { return _carried; }

    // Plays the burst, waits `attractDelay` seconds, then attracts.
    void Play(float attractDelay, std::function<void()> onOver = {});
    void Attract(std::function<void()> onOver = {});
    // Ends the routine: the attractor lets go, and what is still carried lands at once.
    void Stop();
    State CurrentState() const { return _state; }
    int Caught() const { return _caught; }

    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Catch();
    void Land(int gems);
    void Finish();

    Engine::Ref<UI_GemParticles> _particles;
    Engine::Ref<UI_Attractor> _attractor;
    Engine::Ref<UI_Currency<CurrencyGems>> _counter, _also;
    const Engine::Template* _sound = nullptr;
    std::function<void()> _onOver;
    std::function<void(int)> _onCaught;
    State _state = State::Idle;
    float _wait = 0.0f;
    float _attracting = 0.0f;
    bool _started = false;
    bool _emptySeen = false;
    int _carried = 0;
    int _share = 0; // the gems shared among the particles alive when the attraction began
    int _sharedAmong = 0;
    int _caught = 0;
};

} // namespace Morvane
