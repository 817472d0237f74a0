#pragma once
#include "combat/Weapon.h"
#include "data/weapons/WeaponData.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class Template;
}

namespace Morvane {

// A weapon ready for a fighter's Equipment, and the pooled bullet templates it fires: the default
// bullet (a DefaultBullet, endless for riders and the only bullet of monsters) and the special one
// (a SuperBullet, loaded by special-bullet pickups).
struct WeaponAsset {
    Weapon weapon;
    std::shared_ptr<const Engine::Template> bullet;
    std::shared_ptr<const Engine::Template> specialBullet;
};

using WeaponAssetIndex = std::map<std::string, std::shared_ptr<const WeaponAsset>, std::less<>>;

class WeaponTemplateBuilder {
public:
    static std::shared_ptr<const WeaponAsset> Make(const WeaponData& data);
    // A bullet of `Kind` (DefaultBullet, SuperBullet, ...): a trigger sphere and a tinted visual.
    template <typename Kind>
    static std::shared_ptr<const Engine::Template> Bullet(std::string name, const BulletData& data);
};

} // namespace Morvane
