#pragma once
#include "flow/SingletonBase.h"
#include "level/LevelTheme.h"
#include "platform/core/Random.h"

#include <memory>
#include <vector>

namespace Morvane {

// Stand-in for the catalogue of every level theme until the themes are built: the list and a
// uniform draw from it, which the level instance uses for repeating levels.
class AllThemes : public SingletonBase<AllThemes> {
public:
    void SetThemes(std::vector<std::shared_ptr<const LevelTheme>> themes) { _themes = std::move(themes); }
    const std::vector<std::shared_ptr<const LevelTheme>>& Themes() const { return _themes; }

    // A uniformly drawn theme from the scene's random source, or none when the list is empty.
    std::shared_ptr<const LevelTheme> GetRandomTheme() const {
        if (_themes.empty()) return nullptr;
        return _themes[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(_themes.size())))];
    }

private:
    std::vector<std::shared_ptr<const LevelTheme>> _themes;
};

} // namespace Morvane
