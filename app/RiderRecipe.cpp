#include "app/RiderRecipe.h"

#include "data/models/ModelFallbacks.h"
#include "data/riders/RiderData.h"
#include "data/riders/RiderTemplateBuilder.h"
#include "data/weapons/WeaponData.h"
#include "data/weapons/WeaponTemplateBuilder.h"
#include "platform/core/Template.h"

namespace Morvane {

// The recipe is a rider file and a weapon file written in code, built the way the asset riders are.
std::shared_ptr<const Engine::Template> RiderRecipe::Make(const Stats& stats) {
    WeaponData weapon;
    weapon.name = stats.name + "Weapon";
    weapon.fireRate = stats.fireRate;
    weapon.reload = {0.5f, 0.5f};
    weapon.bullet.damage = stats.bulletDamage;
    weapon.bullet.speed = stats.bulletSpeed;
    weapon.specialBullet.damage = stats.specialBulletDamage;
    weapon.specialBullet.speed = stats.bulletSpeed;

    RiderData rider;
    rider.name = stats.name;
    rider.title = stats.name;
    rider.color = {0.95f, 0.45f, 0.2f, 1.0f};
    rider.health = stats.health;
    rider.weapon = weapon.name;
    rider.forwardSpeed = stats.forwardSpeed;
    rider.magnetRadius = stats.magnetRadius;
    // The built-in horse with its rider.
    return RiderTemplateBuilder::Make(rider, WeaponTemplateBuilder::Make(weapon), &ModelFallbacks::Mount(),
                                      &ModelFallbacks::Figure());
}

std::shared_ptr<const Engine::Template> RiderRecipe::Special() {
    Stats stats;
    stats.name = "SpecialRide";
    stats.health = 150;
    stats.fireRate = 0.15f;
    stats.bulletDamage = 20;
    return Make(stats);
}

} // namespace Morvane
