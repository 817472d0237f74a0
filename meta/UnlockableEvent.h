#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <memory>
#include <string>

namespace Morvane {

class Unlockable;

// An event asset that passes one unlockable: the catalogue's "item unlocked" and the gallery's
// selection, unlock and purchase events. Components that share one hold the same object.
class UnlockableEvent {
public:
    using Listener = Engine::Event<const std::shared_ptr<Unlockable>&>;

    explicit UnlockableEvent(std::string name = "UnlockableEvent") : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    void Raise(const std::shared_ptr<Unlockable>& unlockable) { _event.Raise(unlockable); }
    Engine::Subscription Subscribe(std::function<void(const std::shared_ptr<Unlockable>&)> callback,
                                   const void* owner = nullptr) {
        return _event.Add(std::move(callback), owner);
    }
    void Unsubscribe(Engine::Subscription& subscription) { _event.Remove(subscription); }
    void UnsubscribeOwner(const void* owner) { _event.RemoveOwner(owner); }
    std::size_t Count() const { return _event.Count(); }

private:
    std::string _name;
    Listener _event;
};

// Forwards one unlockable event, while enabled, to an event of its own that the editor binds.
class UnlockableEventListener : public Engine::Component {
public:
    // --- editor data
    void SetEvent(std::shared_ptr<UnlockableEvent> event);
    UnlockableEvent::Listener& OnInvoked() { return _onInvoked; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void OnRaiseEvents(const std::shared_ptr<Unlockable>& value) { _onInvoked.Raise(value); }

private:
    std::shared_ptr<UnlockableEvent> _event;
    std::shared_ptr<UnlockableEvent> _subscribed;
    Engine::Subscription _subscription;
    UnlockableEvent::Listener _onInvoked;
};

} // namespace Morvane
