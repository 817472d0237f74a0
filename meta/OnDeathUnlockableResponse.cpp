/*
 * Raises one function-local static event shared by all instances, so a listener hears every
 * monster's report and must accept a null unlockable.
 */
#include "meta/OnDeathUnlockableResponse.h"

#include "meta/Unlockable.h"

namespace Morvane {

Engine::Event<const std::shared_ptr<Unlockable>&>& OnDeathUnlockableResponse::OnUnlocked() {
    static Engine::Event<const std::shared_ptr<Unlockable>&> event;
    return event;
}

bool OnDeathUnlockableResponse::Unlocked() const {
    return _unlockable && _unlockable->IsUnlocked();
}

void OnDeathUnlockableResponse::Unlock() {
    OnUnlocked().Raise(_unlockable);
}

} // namespace Morvane
