#pragma once
#include "flow/SingletonBase.h"
#include "level/LevelTheme.h"

#include <memory>
#include <vector>

namespace Morvane {

// Every level theme; the levels of the repeating run take a random one.
class AllThemes : public SingletonBase<AllThemes> {
public:
    // --- editor data
    void SetThemes(std::vector<std::shared_ptr<const LevelTheme>> themes) { _themes = std::move(themes); }
    const std::vector<std::shared_ptr<const LevelTheme>>& Themes() const { return _themes; }

    // A uniformly drawn theme from the scene's random source, or none when the list is empty.
    std::shared_ptr<const LevelTheme> GetRandom() const;
    // The same draw, under the name the level instance uses.
    std::shared_ptr<const LevelTheme> GetRandomTheme() const { return GetRandom(); }

private:
    std::vector<std::shared_ptr<const LevelTheme>> _themes;
};

} // namespace Morvane
