#pragma once
#include "level/LevelTheme.h"
#include "platform/core/Component.h"

#include <string>

namespace Morvane {

class LevelPrefab;

// Stand-in for the base of the themable components until the themes are built: it records the
// last theme handed to it, which is all the level instance needs of it.
class UpdatableTheme : public Engine::Component {
public:
    virtual void UpdateTheme(const LevelTheme& theme, LevelPrefab& prefab) {
        _lastTheme = theme.Name;
        _prefab = &prefab;
        ++_updates;
    }

    const std::string& LastTheme() const { return _lastTheme; }
    // The instance that gave the last theme; only for comparison, never dereferenced.
    const LevelPrefab* LastPrefab() const { return _prefab; }
    int Updates() const { return _updates; }

private:
    std::string _lastTheme;
    const LevelPrefab* _prefab = nullptr;
    int _updates = 0;
};

} // namespace Morvane
