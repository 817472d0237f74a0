#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {

// Handle of one subscription; 0 is "no subscription".
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A multicast event: an ordered list of callbacks. Raising an empty event does nothing. The list is
// fixed when a raise starts: a callback added during the raise is first called by the next raise,
// and a callback removed during the raise is still called in it (removal takes effect afterwards).
// Callbacks live in a deque so that adding during a raise never moves the one being called.
template <typename... Args> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `owner` lets a listener drop all of its subscriptions at once with RemoveOwner.
    Subscription Add(std::function<void(Args...)> callback, const void* owner = nullptr) {
        const std::uint64_t id = NextId()++;
        _entries.push_back(Entry{id, owner, std::move(callback), false, 0});
        return Subscription{id};
    }

    void Remove(Subscription& subscription) {
        if (!subscription) return;
        for (Entry& entry : _entries)
            if (entry.id == subscription.id && !entry.removed) {
                MarkRemoved(entry);
                break;
            }
        subscription = {};
        Sweep();
    }

    void RemoveOwner(const void* owner) {
        for (Entry& entry : _entries)
            if (entry.owner == owner && !entry.removed) MarkRemoved(entry);
        Sweep();
    }

    void Clear() {
        for (Entry& entry : _entries)
            if (!entry.removed) MarkRemoved(entry);
        Sweep();
    }

    void Raise(Args... args) {
        const std::size_t count = _entries.size();
        const std::uint64_t serial = ++_raiseSerial;
        ++_raising;
        for (std::size_t i = 0; i < count; ++i) {
            // Skip only what was removed before this raise began (possible while an outer raise
            // is still running); what is removed during this raise is still called in it.
            Entry& entry = _entries[i];
            if (entry.removed && entry.removedAt < serial) continue;
            entry.callback(args...);
        }
        --_raising;
        Sweep();
    }

    void operator()(Args... args) { Raise(args...); }

    std::size_t Count() const { return _entries.size() - _removedCount; }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        std::function<void(Args...)> callback;
        bool removed;
        std::uint64_t removedAt = 0; // the raise serial current when it was removed
    };

    void MarkRemoved(Entry& entry) {
        entry.removed = true;
        entry.removedAt = _raiseSerial;
        ++_removedCount;
    }

    static std::uint64_t& NextId() {
        static std::uint64_t next = 1;
        return next;
    }

    void Sweep() {
        if (_raising > 0 || _removedCount == 0) return;
        std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
        _removedCount = 0;
    }

    std::deque<Entry> _entries;
    std::size_t _removedCount = 0;
    int _raising = 0;
    std::uint64_t _raiseSerial = 0;
};

// Removes its subscription when it goes away, so a destroyed listener is never called.
template <typename... Args> class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, Subscription subscription)
        : _event(&event), _subscription(subscription) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _event = std::exchange(other._event, nullptr);
            _subscription = std::exchange(other._subscription, {});
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (_event) _event->Remove(_subscription);
        _event = nullptr;
    }

private:
    Event<Args...>* _event = nullptr;
    Subscription _subscription;
};

} // namespace Engine
