#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>

namespace Morvane {

// A restartable one-shot delay in scaled game time. A new positive wait replaces the pending one,
// so only the last action runs. Like every routine it stops when its object is deactivated or
// destroyed; Playing() then reads false.
class WaitTime : public Engine::Component {
public:
    using Action = std::function<void()>;

    // Calls `onCompleted` after `wait` seconds; at once for 0 or less (a pending wait keeps running).
    void Begin(float wait, Action onCompleted);
    // Cancels the pending wait; its action never runs.
    void Stop();
    bool Playing() const { return _pending; }

private:
    // Clears the pending state when the routine's frame goes away without completing (stopped
    // by deactivation or destruction), unless a newer wait has replaced it by then.
    struct PendingGuard {
        Engine::Ref<WaitTime> owner;
        std::uint64_t serial;
        ~PendingGuard();
    };

    Engine::Routine Run(float wait, std::uint64_t serial);

    Action _onCompleted;
    Engine::RoutineId _routine;
    std::uint64_t _serial = 0;
    bool _pending = false;
};

} // namespace Morvane
