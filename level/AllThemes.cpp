/*
 * Picks one theme by a random index; an empty list returns none before any number is drawn.
 */
#include "level/AllThemes.h"

#include "platform/core/Random.h"

namespace Morvane {

std::shared_ptr<const LevelTheme> AllThemes::GetRandom() const {
    if (_themes.empty()) return nullptr;
    return _themes[static_cast<std::size_t>(
        Engine::Component::GetRandom().Range(0, static_cast<int>(_themes.size())))];
}

} // namespace Morvane
