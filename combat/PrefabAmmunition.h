#pragma once
#include "combat/Ammunition.h"

namespace Engine {
class Template;
}

namespace Morvane {

// Always the same bullet (the monsters' ammunition). Raises no event.
class PrefabAmmunition : public Ammunition {
public:
    void SetDefault(const Engine::Template* bullet) { _default = bullet; }
    const Engine::Template* Default() const { return _default; }

    // A pooled copy of the bullet, with no parent, reset and active; none without a template.
    Bullet* Get() override;

private:
    const Engine::Template* _default = nullptr; // an asset: lives for the whole run
};

} // namespace Morvane
