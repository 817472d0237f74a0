#include "flow/WaitTime.h"

#include <utility>

namespace Morvane {

WaitTime::PendingGuard::~PendingGuard() {
    WaitTime* wait = owner.Get();
    if (!wait || wait->_serial != serial) return;
    wait->_pending = false;
    wait->_routine = {};
    wait->_onCompleted = nullptr;
}

void WaitTime::Begin(float wait, Action onCompleted) {
    if (wait <= 0.0f) {
        if (onCompleted) onCompleted();
        return;
    }
    Stop();
    _onCompleted = std::move(onCompleted);
    _pending = true;
    _routine = StartRoutine(Run(wait, ++_serial));
}

void WaitTime::Stop() {
    ++_serial; // the stopped routine's guard must not touch what comes next
    if (_routine) StopRoutine(_routine);
    _routine = {};
    _pending = false;
    _onCompleted = nullptr;
}

Engine::Routine WaitTime::Run(float wait, std::uint64_t serial) {
    PendingGuard guard{Engine::Ref<WaitTime>(this), serial};
    co_await Engine::Wait(wait);
    // Done before the call, so the action may begin a new wait on this component.
    ++_serial;
    _pending = false;
    _routine = {};
    Action action = std::move(_onCompleted);
    _onCompleted = nullptr;
    if (action) action();
}

} // namespace Morvane
