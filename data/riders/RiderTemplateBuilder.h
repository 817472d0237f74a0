#pragma once
#include "data/riders/RiderData.h"
#include "data/weapons/WeaponTemplateBuilder.h"

#include <glm/vec4.hpp>
#include <memory>

namespace Engine {
class ParticleSystem;
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class ModelLook;
class Mover;
struct ModelData;

// How a rider looks: its mount's model and, on a mount with a seat, the figure riding it.
struct RiderLook {
    std::shared_ptr<const ModelLook> mount;
    std::shared_ptr<const ModelLook> figure; // none: nobody is drawn on the mount
};

// Makes the roster entry of a rider file: the Switchable with every fighter component a level
// needs (path walker and mover at the file's speeds, camera views for every camera state, the
// animation, hit points, hits and death, the states, the weapon with its default bullet endless and
// its special bullet loaded by pickups, the pickup effects and the magnet) and a "Body" child
// holding the model, scaled as the file says. The template keeps the weapon's bullets alive.
class RiderTemplateBuilder {
public:
    // `mount` is the model the file names (none: the built-in solid of that name, else a capsule);
    // `figure` the one drawn on its seat when the rider sits on a mount.
    static std::shared_ptr<const Engine::Template> Make(const RiderData& data,
                                                        std::shared_ptr<const WeaponAsset> weapon,
                                                        const ModelData* mount = nullptr,
                                                        const ModelData* figure = nullptr);
    static RiderLook Look(const RiderData& data, const ModelData* mount, const ModelData* figure);
    // The "Body" child the fighting state turns to aim: `scale` times the mount's model, standing
    // on the root's ground, with the figure on its seat. A bare solid floats at the body's centre,
    // as the rider's collider does.
    static Engine::SceneObject& AddBody(Engine::SceneObject& root, const RiderLook& look, float scale);
    // The rider's followable with its seven camera views (main, battle, boss, start, tap, enemy
    // tap, shop), placed around `root` for a rider of ordinary size.
    static void AddCameraViews(Engine::SceneObject& root, Mover& mover);
    // A pickup effect below the rider, played when a pickable is taken: a short puff of small
    // sparks in the pickable's colour that rise and fall back within half a second.
    static Engine::ParticleSystem& AddPickupEffect(Engine::SceneObject& parent, const char* name,
                                                   const glm::vec4& colour);
};

} // namespace Morvane
