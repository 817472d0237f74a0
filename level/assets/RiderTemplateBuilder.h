#pragma once
#include "level/assets/RiderData.h"
#include "level/assets/WeaponTemplateBuilder.h"

#include <memory>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

// Makes the roster entry of a rider file: the Switchable with every fighter component a level
// needs (path walker and mover at the file's speeds, camera views for every camera state, the
// animation, hit points, hits and death, the states, the weapon with its default bullet endless and
// its special bullet loaded by pickups, the pickup effects and the magnet) and a "Body" child
// tinted and scaled as the file says. The template keeps the weapon's bullets alive.
class RiderTemplateBuilder {
public:
    static std::shared_ptr<const Engine::Template> Make(const RiderData& data,
                                                        std::shared_ptr<const WeaponAsset> weapon);
};

} // namespace Morvane
