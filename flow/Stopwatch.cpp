#include "flow/Stopwatch.h"

#include "flow/IPlayable.h"
#include "flow/ObjectPools.h"

#include <charconv>
#include <utility>

namespace Morvane {

Stopwatch::RunningGuard::~RunningGuard() {
    Stopwatch* watch = owner.Get();
    if (watch && watch->_serial == serial) watch->_routine = {};
}

void Stopwatch::Begin(Action onCompleted) {
    Stop();
    const std::uint64_t serial = _serial;
    const Engine::RoutineId id = StartRoutine(Countdown(std::move(onCompleted), serial));
    // A zero duration completes inside StartRoutine; only a countdown still waiting is running.
    if (_serial == serial) _routine = id;
}

void Stopwatch::Stop() {
    ++_serial;
    if (_routine) StopRoutine(_routine);
    _routine = {};
}

void Stopwatch::SetText(int amount) {
    if (ITextLabel* text = _text.Get()) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, amount).ptr;
        text->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    _onUpdated.Raise(amount);
}

void Stopwatch::PlayTick() {
    if (!_audio) return;
    Poolable* copy = ObjectPools::Of(GetScene()).Take<Poolable>(*_audio);
    if (!copy) return;
    if (auto* playable = dynamic_cast<IPlayable*>(copy))
        playable->Play();
    else
        copy->Return(); // not a sound: never leave it out
}

Engine::Routine Stopwatch::Countdown(Action onCompleted, std::uint64_t serial) {
    RunningGuard guard{Engine::Ref<Stopwatch>(this), serial};
    SetText(_duration);
    if (_serial != serial) co_return;
    int remaining = _duration;
    for (int counted = 0; counted < _duration;) {
        co_await Engine::Wait(1.0f);
        // One reading decides both the step and whether the second counts, so a listener that
        // pauses the watch from inside the step cannot make the display overshoot 0.
        if (_paused) continue;
        PlayTick();
        --remaining;
        SetText(remaining);
        if (_serial != serial) co_return; // stopped or restarted by a listener of the step
        ++counted;
    }
    if (_serial != serial) co_return;
    _routine = {};
    ++_serial;
    if (onCompleted) onCompleted();
}

} // namespace Morvane
