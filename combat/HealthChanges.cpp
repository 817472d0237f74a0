/*
 * Keeps the one game-wide event, built on the first call.
 */
#include "combat/HealthChanges.h"

namespace Morvane {

Engine::Event<Health&>& HealthChanges::OnChanged() {
    static Engine::Event<Health&> event;
    return event;
}

} // namespace Morvane
