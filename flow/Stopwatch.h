#pragma once
#include "flow/ITextLabel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Template;
}

namespace Morvane {

// An on-screen countdown of whole seconds in scaled game time: shows the duration, then one less
// for every unpaused second down to 0, playing a tick sound for each step, and calls its action in
// the frame that shows 0. A paused second is neither shown nor counted.
class Stopwatch : public Engine::Component {
public:
    using Action = std::function<void()>;

    void SetLabel(ITextLabel* text) { _text = text; }
    // The tick sound's template; its pooled copies are played when they implement IPlayable.
    void SetTickSound(const Engine::Template* audio) { _audio = audio; }
    void SetDuration(int seconds) { _duration = seconds; }
    int Duration() const { return _duration; }

    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    // Raised with every number shown.
    Engine::Event<int>& OnUpdated() { return _onUpdated; }

    // (Re)starts the countdown.
    void Begin(Action onCompleted);
    // Cancels the countdown; the number shown stays and the action never runs.
    void Stop();
    bool Running() const { return static_cast<bool>(_routine); }
    // Shows `amount` and raises OnUpdated with it.
    void SetText(int amount);

private:
    struct RunningGuard {
        Engine::Ref<Stopwatch> owner;
        std::uint64_t serial;
        ~RunningGuard();
    };

    Engine::Routine Countdown(Action onCompleted, std::uint64_t serial);
    void PlayTick();

    Engine::Ref<ITextLabel> _text;
    const Engine::Template* _audio = nullptr; // an asset: lives for the whole run
    int _duration = 10;
    bool _paused = false;
    Engine::Event<int> _onUpdated;
    Engine::RoutineId _routine;
    std::uint64_t _serial = 0;
};

} // namespace Morvane
