/*
 * Owns the running routines and resumes each one when its wait is over. Start runs a routine to
 * its first wait, the awaiters record what it waits for, and ResumeDue checks those records
 * against the clock. Stopping only marks an entry; Sweep later destroys its coroutine and keeps
 * the entry for reuse. That delay lets a routine stop itself or others while it is running.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
// A wait that lands within this much of a frame boundary counts as reached, so that 0.1 s at
// 60 frames per second resumes after six frames and not seven.
constexpr double TimeEpsilon = 1e-5;
} // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {
    _entries.reserve(64);
    _spare.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    // An empty or finished routine gets the zero id and takes no entry.
    if (!routine.Valid() || routine.Done()) return {};
    std::unique_ptr<Entry> entry;
    if (!_spare.empty()) {
        entry = std::move(_spare.back());
        _spare.pop_back();
    } else {
        entry = std::make_unique<Entry>();
    }
    // Entries are held by pointer, so this reference stays good if the routine starts others and
    // the list grows.
    Entry& e = *entry;
    e.id = RoutineId{_nextId++};
    e.owner = &owner;
    e.ownerAddress = &owner;
    e.root = routine.Release();
    e.wait = RoutineWait{};
    e.running = false;
    e.stopRequested = false;
    // The promise must know its wait and scheduler before the first resume, because the awaiters
    // use both without a check.
    e.root.promise().wait = &e.wait;
    e.root.promise().scheduler = this;
    e.wait.leaf = e.root;
    const RoutineId id = e.id;
    _entries.push_back(std::move(entry));
    // Runs synchronously up to its first wait, like a plain call would.
    Resume(e);
    // Frees the routine at once if it ended without waiting, unless a ResumeDue pass is under way;
    // that pass then sweeps at its end.
    Sweep();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : _entries)
        if (e->id.value == id.value) e->stopRequested = true;
    // A routine that stops itself is still marked running, so this sweep passes over it and a
    // later one frees it.
    Sweep();
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    bool any = false;
    for (auto& e : _entries)
        if (e->ownerAddress == &owner) {
            e->stopRequested = true;
            any = true;
        }
    if (any) Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& e : _entries)
        e->stopRequested = true;
    Sweep();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) {
        // Entries stopped or done but not yet swept are left out of the count.
        return !e->stopRequested && e->wait.kind != RoutineWait::Kind::Done;
    }));
}

void RoutineScheduler::ScheduleTimed(RoutineWait& wait, RoutineWait::Kind kind, float seconds) const {
    wait.kind = kind;
    // The deadline is measured on the same clock that IsDue later compares it with.
    const double now =
        kind == RoutineWait::Kind::RealTime ? _time.RealTimeSinceStart() : _time.TimeSinceStart();
    wait.resumeAt = now + static_cast<double>(seconds);
    // Even a zero wait yields until the next frame.
    wait.afterFrame = _time.FrameCount();
}

void RoutineScheduler::ScheduleFrame(RoutineWait& wait) const {
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.afterFrame = _time.FrameCount();
}

bool RoutineScheduler::IsDue(const Entry& e) const {
    const RoutineWait& w = e.wait;
    switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
        return _time.FrameCount() > w.afterFrame;
    case RoutineWait::Kind::ScaledTime:
        // Both conditions must hold: Wait(0) made in frame 10 has reached its time already but
        // resumes in frame 11.
        return _time.FrameCount() > w.afterFrame && _time.TimeSinceStart() + TimeEpsilon >= w.resumeAt;
    case RoutineWait::Kind::RealTime:
        return _time.FrameCount() > w.afterFrame && _time.RealTimeSinceStart() + TimeEpsilon >= w.resumeAt;
    case RoutineWait::Kind::Until:
        // Needs no frame check, as the predicate was already tested once before the routine
        // suspended.
        return w.until(w.untilContext);
    default:
        return false;
    }
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    // Cleared first so that whatever the routine does next, a new wait or its end, sets the kind
    // afresh.
    e.wait.kind = RoutineWait::Kind::None;
    std::coroutine_handle<> leaf = e.wait.leaf;
    leaf.resume();
    e.running = false;
}

void RoutineScheduler::ResumeDue() {
    // Holds off Sweep for the whole pass, so that a stop made by a resumed routine cannot erase
    // entries and shift the indices.
    ++_resuming;
    // Routines started during this pass were already run up to their first wait.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.stopRequested || e.wait.kind == RoutineWait::Kind::Done) continue;
        const Component* owner = e.owner.Get();
        // A routine whose owner is gone or inactive is ended for good, not paused; reactivating
        // the object does not bring it back.
        if (!owner || !owner->Object().ActiveInHierarchy() || owner->Object().IsDestroyPending()) {
            e.stopRequested = true;
            continue;
        }
        if (IsDue(e)) Resume(e);
    }
    --_resuming;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (_resuming > 0) return;
    for (std::size_t i = 0; i < _entries.size();) {
        Entry& e = *_entries[i];
        const bool finished = e.wait.kind == RoutineWait::Kind::Done || e.stopRequested;
        // A running coroutine must not be destroyed under its own feet, so its entry waits for a
        // later sweep.
        if (!finished || e.running) {
            ++i;
            continue;
        }
        // Destroying the root destroys the routines it awaits, which it owns.
        if (e.root) e.root.destroy();
        e.root = {};
        e.owner = nullptr;
        e.ownerAddress = nullptr;
        _spare.push_back(std::move(_entries[i]));
        // The index stays put after an erase, since the next entry has moved into this place.
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace Engine
