#pragma once

namespace Morvane {

// The kinds of capturable monster; the capture chooses the collection animation by it.
enum class TypeMonster { Spider = 0, Bird = 1, Golem = 2, Bee = 3, Dragon = 4 };

} // namespace Morvane
