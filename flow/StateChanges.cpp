/*
 * Holds the one shared change event, built on first use.
 */
#include "flow/StateChanges.h"

namespace Morvane {

Engine::Event<States&, State*>& StateChanges::OnChanged() {
    static Engine::Event<States&, State*> event;
    return event;
}

} // namespace Morvane
