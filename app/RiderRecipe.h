#pragma once
#include <memory>
#include <string>

namespace Engine {
class Template;
}

namespace Morvane {

// The built-in rider, for a game whose assets describe none: a rider and its weapon as their files
// would say them, built by the same builder as the asset riders (the built-in horse and figure as
// its look), so it is a whole fighter in the same way.
class RiderRecipe {
public:
    struct Stats {
        std::string name = "DefaultRider";
        int health = 100;
        float forwardSpeed = 10.0f;
        // Seconds between shots, and the damage and speed of each bullet.
        float fireRate = 0.25f;
        int bulletDamage = 10;
        float bulletSpeed = 60.0f;
        // Damage of the special bullets that special-bullet pickups load.
        int specialBulletDamage = 30;
        // Reach of the magnet that pulls pickables to the rider.
        float magnetRadius = 3.0f;
    };

    static std::shared_ptr<const Engine::Template> Make(const Stats& stats);
    // The rider every level uses while no character is equipped for its category.
    static std::shared_ptr<const Engine::Template> Default() { return Make(Stats{}); }
    // The special ride offered before a level: faster shots that hit harder.
    static std::shared_ptr<const Engine::Template> Special();
};

} // namespace Morvane
