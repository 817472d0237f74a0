#pragma once
// Riders and course things as their templates build them: a rider is a Character with its mover,
// hit points, damageable, ammunition and pickup effects, on a solid collider of its own object;
// pickables and obstacles carry a trigger volume. Things are moved by hand and the scene is
// stepped, so the physics world reports the touches as in the game.
#include "combat/Bullet.h"
#include "combat/Character.h"
#include "combat/Damageable.h"
#include "combat/DefaultAmmunition.h"
#include "combat/Effects.h"
#include "combat/Health.h"
#include "flow/WaitTime.h"
#include "movement/Mover.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/MemorySettings.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>

namespace PickableTesting {

using namespace Morvane;

constexpr float kStep = 1.0f / 60.0f;

inline Engine::ParticleSystemDesc QuietEffect() {
    Engine::ParticleSystemDesc desc;
    desc.playOnAwake = false;
    return desc;
}

struct Rider {
    Engine::SceneObject* object = nullptr;
    Character* character = nullptr;
    Health* health = nullptr;
    DefaultAmmunition* ammunition = nullptr;
    Mover* mover = nullptr;
    Engine::ParticleSystem* gemEffect = nullptr;
    Engine::ParticleSystem* ammoEffect = nullptr;
    Engine::ParticleSystem* keyEffect = nullptr;
    Engine::ParticleSystem* healthEffect = nullptr;

    int SuperBullets() const {
        const Ammo* ammo = ammunition->Find<SuperBullet>();
        return ammo ? ammo->Remaining : -1;
    }
};

class PickableScene : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::Template defaultBullet{"Default bullet", [](Engine::SceneObject& root) {
                                       root.AddComponent<WaitTime>();
                                       root.AddComponent<DefaultBullet>();
                                   }};
    Engine::Template superBullet{"Super bullet", [](Engine::SceneObject& root) {
                                     root.AddComponent<WaitTime>();
                                     root.AddComponent<SuperBullet>();
                                 }};

    PickableScene() { scene.SetSettings(&settings); }

    Rider AddRider(const std::string& name, const glm::vec3& position, int hitPoints = 100) {
        Engine::SceneObject& root = scene.CreateObject(name);
        root.SetPosition(position);
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.5f));
        Rider rider;
        rider.object = &root;
        rider.mover = &root.AddComponent<Mover>();
        rider.health = &root.AddComponent<Health>();
        rider.health->SetDefaultHealth(hitPoints);
        auto& damageable = root.AddComponent<Damageable>();
        rider.health->SetDamageable(&damageable);
        rider.ammunition = &root.AddComponent<DefaultAmmunition>();
        rider.ammunition->SetDefault(&defaultBullet);
        rider.ammunition->SetPriority({&superBullet});
        // The effects hang below the rider, as on the rider templates.
        Engine::SceneObject& fx = scene.CreateObject("Effects", &root);
        auto& effects = fx.AddComponent<Effects>();
        rider.gemEffect = &Effect(fx, "Gem");
        rider.ammoEffect = &Effect(fx, "Ammo");
        rider.keyEffect = &Effect(fx, "Key");
        rider.healthEffect = &Effect(fx, "Health");
        effects.SetGem(rider.gemEffect);
        effects.SetAmmo(rider.ammoEffect);
        effects.SetKey(rider.keyEffect);
        effects.SetHealth(rider.healthEffect);
        rider.character = &root.AddComponent<Character>();
        return rider;
    }

    // A course thing of type T on a trigger volume.
    template <typename T>
    T& AddTriggered(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
        Engine::SceneObject& root = scene.CreateObject(name);
        root.SetPosition(position);
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(radius), true);
        return root.AddComponent<T>();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }
    // Puts an object somewhere and lets the physics world see it there.
    void MoveTo(Engine::SceneObject& object, const glm::vec3& position) {
        object.SetPosition(position);
        Steps(1);
    }

private:
    Engine::ParticleSystem& Effect(Engine::SceneObject& parent, const std::string& name) {
        return scene.CreateObject(name, &parent).AddComponent<Engine::ParticleSystem>(QuietEffect());
    }
};

} // namespace PickableTesting
