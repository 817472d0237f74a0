#pragma once
#include "platform/core/Event.h"

namespace Morvane {

class Health;

// Every fighter's hit points, announced in one place for tools that watch the whole game (the
// headless run's trace): raised after each change with the health that changed. Game code does
// not listen: it reaches a fighter's health directly.
class HealthChanges {
public:
    static Engine::Event<Health&>& OnChanged();
};

} // namespace Morvane
