#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class Component;
class Time;

// Runs the routines of one scene. Each routine belongs to a component; it is dropped when that
// component's object is deactivated or destroyed. Resumption happens once per frame, after the
// ticks, in the order the routines were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component& owner);
    void StopAll();
    void ResumeDue();
    std::size_t RunningCount() const;

    // Called by the awaiters.
    void ScheduleTimed(RoutineWait& wait, RoutineWait::Kind kind, float seconds) const;
    void ScheduleFrame(RoutineWait& wait) const;

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerAddress = nullptr;
        Routine::Handle root;
        RoutineWait wait;
        bool running = false;
        bool stopRequested = false;
    };
    bool IsDue(const Entry& entry) const;
    void Resume(Entry& entry);
    void Sweep();

    const Time& _time;
    // Entries are boxed so a routine that starts another (growing this list) keeps its own wait.
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<Entry>> _spare;
    std::uint64_t _nextId = 1;
    int _resuming = 0;
};

} // namespace Engine
