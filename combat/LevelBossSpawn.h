#pragma once
#include "platform/core/Component.h"

namespace Morvane {

// Stand-in for the boss spawn of a level until the boss fight is built: a marker component. The
// level instance remembers the first one below it, and a generated slot whose holder carries one
// is never cleared or filled.
class LevelBossSpawn : public Engine::Component {};

} // namespace Morvane
