/*
 * Fires pooled bullets along +z at bodies in a scene stepped at 60 frames a second, and checks
 * whom they hurt and when they return to the pool. A test places its bodies with AddTarget, whose
 * subscription counts hits; Fire then starts the scene on first use and launches a bullet, and
 * Frames moves time on. Bodies meant to be dead have to be added before the first Fire, because
 * only the call that starts the scene applies the deaths.
 */
#include "combat/Bullet.h"
#include "combat/Damageable.h"
#include "combat/Death.h"
#include "combat/Health.h"
#include "flow/ObjectPools.h"
#include "flow/WaitTime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <string>

using namespace Morvane;

namespace {

constexpr float Frame = 1.0f / 60;

// Static, so each shot names the same template to the pool. At 30 units a second the bullet covers
// 0.5 units per frame.
const Engine::Template& FastBullet() {
    static const Engine::Template bullet("Fast bullet", [](Engine::SceneObject& root) {
        root.AddComponent<WaitTime>();
        root.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.2f), true);
        auto& b = root.AddComponent<DefaultBullet>();
        b.SetSpeed(30.0f);
        b.SetDamage(10);
    });
    return bullet;
}

struct Target {
    Damageable* damageable;
    Health* health;
    int hits = 0;
};

struct BulletTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    BulletTest() { scene.SetSettings(&settings); }

    // A fighter's body on the line of fire: a collider with health, damageable and death.
    Target& AddTarget(const std::string& name, float z, bool fighting, bool dead = false, bool cpi = false) {
        Engine::SceneObject& body = scene.CreateObject(name);
        body.SetPosition({0, 0, z});
        body.AddComponent<Engine::Collider>(Engine::ColliderShape::Box({2, 2, 0.5f}));
        auto& health = body.AddComponent<Health>();
        auto& damageable = body.AddComponent<Damageable>();
        health.SetDamageable(&damageable);
        body.AddComponent<Death>();
        damageable.Fighting = fighting;
        damageable.SetIsCPI(cpi);
        // Heap storage keeps each Target's address fixed when the vector grows; the subscription
        // below and the caller both hold a reference to it.
        targets.push_back(std::make_unique<Target>(Target{&damageable, &health}));
        Target& target = *targets.back();
        damageable.OnDamaged().Add([&target](Damageable&) { ++target.hits; });
        // Only noted here: Fire sets the hit points to zero after the scene has started.
        if (dead) pendingDead.push_back(&health);
        return target;
    }
    Bullet& Fire(Damageable* shooter, glm::vec3 from = {0, 0, 0}) {
        if (!scene.Started()) {
            scene.Start();
            for (Health* health : pendingDead)
                health->SetHealth(0);
        }
        Bullet* bullet = ObjectPools::Of(scene).Take<Bullet>(FastBullet());
        bullet->Launch(from, {0, 0, 1}, shooter);
        return *bullet;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(Frame);
    }

    std::vector<std::unique_ptr<Target>> targets;
    std::vector<Health*> pendingDead;
};

} // namespace

// Forty frames carry an unhindered bullet 20 units, well past the second fighter at 10, so its
// zero hits show that the first hit used the bullet up.
TEST_F(BulletTest, HurtsOnlyTheFirstFightingDamageableThatIsNotItsShooters) {
    Target& shooter = AddTarget("Shooter", 2, true);
    Target& resting = AddTarget("Not fighting", 4, false);
    Target& dead = AddTarget("Dead", 6, true, true);
    Target& first = AddTarget("First fighting", 8, true);
    Target& second = AddTarget("Second fighting", 10, true);
    Bullet& bullet = Fire(shooter.damageable);
    Frames(40);

    EXPECT_EQ(shooter.hits, 0) << "never its own shooter";
    EXPECT_EQ(resting.hits, 0) << "not fighting";
    EXPECT_EQ(dead.hits, 0) << "dead";
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(first.health->Current(), 20);
    EXPECT_EQ(second.hits, 0) << "at most one target";
    EXPECT_FALSE(bullet.Object().ActiveSelf()) << "back in its pool after the hit";
}

TEST_F(BulletTest, InPresentationModeADeadTargetIsStillHit) {
    Target& dead = AddTarget("Dead", 4, true, true, true);
    Fire(nullptr);
    Frames(20);
    EXPECT_EQ(dead.hits, 1);
}

TEST_F(BulletTest, TwoTargetsTouchedInTheSameStepTakeOneHit) {
    Target& a = AddTarget("A", 0, true);
    Target& b = AddTarget("B", 0.1f, true);
    // The bullet starts inside both boxes, whose centres are 0.1 apart. Which of them is hit is
    // left open, so only the sum is checked.
    Fire(nullptr, {0, 0, 0});
    Frames(3);
    EXPECT_EQ(a.hits + b.hits, 1);
}

TEST_F(BulletTest, ReturnsToItsPoolWhenItsLifetimeIsOver) {
    Bullet& bullet = Fire(nullptr);
    // 119 frames make 1.98 s and 59.5 units; the single frame after that completes the 2 s.
    Frames(119);
    EXPECT_TRUE(bullet.Object().ActiveSelf());
    EXPECT_NEAR(bullet.Object().Position().z, 30.0f * 119 / 60, 1e-3f) << "straight at its speed";
    Frames(1);
    EXPECT_FALSE(bullet.Object().ActiveSelf()) << "2 s lifetime";
}
