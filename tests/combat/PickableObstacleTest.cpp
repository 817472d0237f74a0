/*
 * Moves solid bodies into the trigger volume of a DefaultObstacle and checks what one touch does
 * and what later touches leave alone. The fixture hangs an object to hide and an effect to start
 * below the obstacle, so the tests can read the burst from both. Every move goes through MoveTo,
 * which steps the scene once so that the physics reports the touch before the next check.
 */
#include "PickableScene.h"

#include "combat/DefaultObstacle.h"

#include <ostream>

using namespace PickableTesting;

namespace {

struct ObstacleCase {
    const char* name;
    int damage; // 0: keep the default
    // Applied only together with a damage above 0, so the Defaults row leaves the obstacle's own
    // slow setting alone too.
    float slow;
    int expectedHealth;
    // Speed right after the hit. Both rows start at 5, and Heavy with slow 0.2 expects 0.2, not 5
    // * 0.2 = 1.
    float expectedSpeed;
};

std::ostream& operator<<(std::ostream& out, const ObstacleCase& c) {
    return out << c.name;
}

class PickableObstacleTest : public PickableScene, public ::testing::WithParamInterface<ObstacleCase> {
protected:
    DefaultObstacle* obstacle = nullptr;
    Engine::SceneObject* visuals = nullptr;
    Engine::ParticleSystem* explosion = nullptr;

    PickableObstacleTest() {
        obstacle = &AddTriggered<DefaultObstacle>("Obstacle", {0, 0, 0});
        visuals = &scene.CreateObject("Visuals", &obstacle->Object());
        // QuietEffect keeps it from playing on awake, so a playing explosion means the obstacle
        // was hit.
        explosion = &scene.CreateObject("Explosion", &obstacle->Object())
                         .AddComponent<Engine::ParticleSystem>(QuietEffect());
        obstacle->SetVisuals(visuals);
        obstacle->SetExplosion(explosion);
    }
};

} // namespace

// The first rider to touch the obstacle is hurt and slowed, and the obstacle bursts; touching it
// again, or a second rider touching it, changes nothing.
TEST_P(PickableObstacleTest, HurtsAndSlowsTheFirstRiderOnce) {
    const ObstacleCase& c = GetParam();
    if (c.damage > 0) {
        obstacle->SetDamage(c.damage);
        obstacle->SetSlowPercentage(c.slow);
    }
    Rider first = AddRider("First", {0, 0, -5});
    Rider second = AddRider("Second", {0, 0, 5});
    scene.Start();
    first.mover->CurrentForwardSpeed = 5.0f;

    MoveTo(*first.object, {0, 0, 0});
    EXPECT_TRUE(obstacle->Collided());
    EXPECT_EQ(first.health->Current(), c.expectedHealth);
    EXPECT_FLOAT_EQ(first.mover->CurrentForwardSpeed, c.expectedSpeed);
    EXPECT_TRUE(explosion->IsPlaying());
    EXPECT_FALSE(visuals->ActiveSelf());

    // Back to 5 so that a second slowdown would show.
    first.mover->CurrentForwardSpeed = 5.0f;
    MoveTo(*first.object, {0, 0, -5});
    MoveTo(*first.object, {0, 0, 0});
    MoveTo(*second.object, {0, 0, 0});
    EXPECT_EQ(first.health->Current(), c.expectedHealth);
    EXPECT_FLOAT_EQ(first.mover->CurrentForwardSpeed, 5.0f);
    EXPECT_EQ(second.health->Current(), 100);
}

INSTANTIATE_TEST_SUITE_P(Values, PickableObstacleTest,
                         ::testing::Values(ObstacleCase{"Defaults", 0, 0.0f, 90, 0.5f},
                                           ObstacleCase{"Heavy", 25, 0.2f, 75, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body that is not a rider passes through and leaves the obstacle armed for the rider.
TEST_F(PickableObstacleTest, StaysArmedForARiderAfterOtherBodies) {
    // Has a solid collider but none of the parts AddRider gives a rider.
    Engine::SceneObject& bullet = scene.CreateObject("Bullet");
    bullet.SetPosition({5, 0, 0});
    bullet.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.2f));
    Rider rider = AddRider("Rider", {0, 0, -5});
    scene.Start();
    MoveTo(bullet, {0, 0, 0});
    EXPECT_FALSE(obstacle->Collided());
    EXPECT_TRUE(visuals->ActiveSelf());

    MoveTo(*rider.object, {0, 0, 0});
    EXPECT_TRUE(obstacle->Collided());
    EXPECT_EQ(rider.health->Current(), 90);
}
