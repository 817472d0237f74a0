#pragma once
#include <memory>

namespace Morvane {

class Unlockable;

// Stand-in for the player's save until the collection is built: only the character equipped for
// each level category (land, water, sky), each none until one is equipped. The real save keeps
// these in stored settings.
class PlayerSave {
public:
    const std::shared_ptr<Unlockable>& EquippedLand() const { return _land; }
    const std::shared_ptr<Unlockable>& EquippedWater() const { return _water; }
    const std::shared_ptr<Unlockable>& EquippedSky() const { return _sky; }
    void SetEquippedLand(std::shared_ptr<Unlockable> unlockable) { _land = std::move(unlockable); }
    void SetEquippedWater(std::shared_ptr<Unlockable> unlockable) { _water = std::move(unlockable); }
    void SetEquippedSky(std::shared_ptr<Unlockable> unlockable) { _sky = std::move(unlockable); }

private:
    std::shared_ptr<Unlockable> _land;
    std::shared_ptr<Unlockable> _water;
    std::shared_ptr<Unlockable> _sky;
};

} // namespace Morvane
