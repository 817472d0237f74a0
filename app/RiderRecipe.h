#pragma once
#include <memory>
#include <string>

namespace Engine {
class Template;
}

namespace Morvane {

// The built-in recipe of a rider: the roster entry with every fighter component a level needs
// (path mover, camera views, animation, weapon with its default bullet, hit points, death, the
// states, pickup effects and the pickable magnet), for riders that no asset describes yet. The
// bullet templates are kept alive by the rider template, which every pooled copy's ammunition
// points at.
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
