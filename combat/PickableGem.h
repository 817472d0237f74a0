#pragma once
#include "combat/Pickable.h"

#include <string_view>

namespace Morvane {

// Gems: adds to the gem balance and to the count of gems collected in this level, which the boss
// phase later multiplies.
class PickableGem : public Pickable {
public:
    // The data-store key of the gems collected in the current level.
    static constexpr std::string_view COLLECTED_GEMS_IN_LEVEL = "CollectedGemsInLevel";

    // --- editor data
    void SetAmount(int amount) { _amount = amount; }
    int Amount() const { return _amount; }
    // Where the gems are seen to come from; its own object when not set.
    void SetTransform(Engine::SceneObject* transform) { _transform = transform; }
    Engine::SceneObject& Transform() const;

protected:
    void Give(Character& character) override;

private:
    int _amount = 3;
    Engine::Ref<Engine::SceneObject> _transform;
};

} // namespace Morvane
