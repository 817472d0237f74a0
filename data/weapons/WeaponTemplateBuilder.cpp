/*
 * Builds the runtime form of a weapon: Make copies the lanes and rates into a Weapon and has
 * Bullet create one template for each of its two bullets. A template holds a function that fills
 * an empty root object with the collider, the bullet component and a child for the look.
 */
#include "data/weapons/WeaponTemplateBuilder.h"

#include "combat/Bullet.h"
#include "data/models/AssetVisuals.h"
#include "flow/WaitTime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"

namespace Morvane {

// `Kind` must be a component with SetSpeed, SetDamage and SetLifetime.
template <typename Kind>
std::shared_ptr<const Engine::Template> WeaponTemplateBuilder::Bullet(std::string name,
                                                                      const BulletData& data) {
    // Made once, outside the function below, so that all bullets of this template share one
    // material.
    auto material = AssetVisuals::Tint("Bullet", data.color);
    // The function captures `data` and the material by value because it can run long after the
    // caller's reference is gone.
    return std::make_shared<const Engine::Template>(
        std::move(name), [data, material](Engine::SceneObject& root) {
            root.AddComponent<WaitTime>();
            root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(data.radius), true);
            auto& bullet = root.AddComponent<Kind>();
            bullet.SetSpeed(data.speed);
            bullet.SetDamage(data.damage);
            bullet.SetLifetime(data.lifetime);
            Engine::SceneObject& visual = root.GetScene().CreateObject("Visuals", &root);
            // The scale is the diameter: a radius of 0.45 gives 0.9.
            visual.SetLocalScale(glm::vec3(data.radius * 2.0f));
            AssetVisuals::AddRenderer(visual, material, Engine::MeshKind::Sphere);
        });
}

// The template's body is in this .cpp, so other sources can link only against the kinds
// instantiated here; a new kind needs its own line.
template std::shared_ptr<const Engine::Template>
WeaponTemplateBuilder::Bullet<DefaultBullet>(std::string, const BulletData&);
template std::shared_ptr<const Engine::Template>
WeaponTemplateBuilder::Bullet<SuperBullet>(std::string, const BulletData&);

std::shared_ptr<const WeaponAsset> WeaponTemplateBuilder::Make(const WeaponData& data) {
    auto asset = std::make_shared<WeaponAsset>();
    std::vector<FireGroup> groups;
    for (const FireGroupData& group : data.groups)
        groups.emplace_back(group.target, group.speed);
    asset->weapon.SetGroups(std::move(groups));
    asset->weapon.SetFireRate(data.fireRate);
    asset->weapon.SetReloadDuration(data.reload);
    asset->weapon.SetFrom(data.from);
    asset->weapon.SetTo(data.to);
    asset->weapon.SetUpdateBarrel(data.updateBarrel);
    asset->bullet = Bullet<DefaultBullet>(data.name + "Bullet", data.bullet);
    asset->specialBullet = Bullet<SuperBullet>(data.name + "SpecialBullet", data.specialBullet);
    return asset;
}

} // namespace Morvane
