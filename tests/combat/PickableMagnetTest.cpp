#include "PickableScene.h"

#include "combat/PickableGem.h"
#include "combat/PickableMagnet.h"
#include "economy/CurrencyGems.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"

#include <glm/geometric.hpp>

using namespace PickableTesting;

namespace {

// A magnet volume of radius 10 at the origin, with the phase sequence that begins the ride.
class PickableMagnetTest : public PickableScene {
protected:
    LevelSequence* sequence = nullptr;
    PickableMagnet* magnet = nullptr;

    PickableMagnetTest() {
        Engine::SceneObject& phases = scene.CreateObject("Phases");
        auto& main = phases.AddComponent<MainPhase>();
        sequence = &phases.AddComponent<LevelSequence>();
        sequence->SetPhases({Engine::Ref<Phase>(&main)});
        scene.CreateObject("Currencies").AddComponent<CurrencyGems>();
        magnet = &AddTriggered<PickableMagnet>("Magnet", {0, 0, 0}, 10.0f);
    }
    void BeginRide() { sequence->SetState<MainPhase>(); }
    static float DistanceToOrigin(const Pickable& p) { return glm::length(p.Object().Position()); }
};

} // namespace

// Nothing moves before the ride begins; from then on every pickable in the volume flies to the
// magnet at its own speed (55 units a second unless set).
TEST_F(PickableMagnetTest, PullsOnlyOnceTheRideBeginsAndAtThePickablesSpeed) {
    auto& fast = AddTriggered<PickableGem>("Default speed", {8, 0, 0});
    auto& slow = AddTriggered<PickableGem>("Slow", {0, 0, 8});
    slow.SetSpeed(6.0f);
    scene.Start();
    Steps(30);
    EXPECT_EQ(magnet->Pickables().size(), 2u);
    EXPECT_FALSE(fast.Attracting() || slow.Attracting());
    EXPECT_FLOAT_EQ(DistanceToOrigin(fast), 8.0f);

    BeginRide();
    Steps(6);
    EXPECT_TRUE(magnet->Began());
    EXPECT_NEAR(DistanceToOrigin(fast), 8.0f - 55.0f * 6 * kStep, 1e-4f);
    EXPECT_NEAR(DistanceToOrigin(slow), 8.0f - 6.0f * 6 * kStep, 1e-4f);
    EXPECT_NEAR(slow.Object().Position().x, 0.0f, 1e-5f); // straight at the magnet
}

// After the ride began, a pickable that comes in is pulled at once; one that left before the
// begin is forgotten and stays where it is.
TEST_F(PickableMagnetTest, PullsLateComersAtOnceAndForgetsThoseThatLeft) {
    auto& leaver = AddTriggered<PickableGem>("Leaver", {8, 0, 0});
    auto& late = AddTriggered<PickableGem>("Late", {0, 0, 30});
    scene.Start();
    Steps(1);
    MoveTo(leaver.Object(), {30, 0, 0});
    EXPECT_TRUE(magnet->Pickables().empty());

    BeginRide();
    MoveTo(late.Object(), {0, 0, 9});
    EXPECT_TRUE(late.Attracting());
    Steps(5);
    EXPECT_LT(DistanceToOrigin(late), 9.0f);
    EXPECT_FALSE(leaver.Attracting());
    EXPECT_FLOAT_EQ(DistanceToOrigin(leaver), 30.0f);
}

// A pickable that reaches the magnet stays on it instead of overshooting and shaking about it.
TEST_F(PickableMagnetTest, ComesToRestOnTheMagnet) {
    auto& gem = AddTriggered<PickableGem>("Gem", {1, 2, 3});
    scene.Start();
    BeginRide();
    Steps(60);
    EXPECT_EQ(gem.Object().Position(), glm::vec3(0.0f));
    Steps(1);
    EXPECT_EQ(gem.Object().Position(), glm::vec3(0.0f));
}

// A disabled magnet ignores the ride's begin; disabling a pickable stops its flight.
TEST_F(PickableMagnetTest, DisablingStopsThePull) {
    auto& gem = AddTriggered<PickableGem>("Gem", {8, 0, 0});
    scene.Start();
    Steps(1);
    magnet->SetEnabled(false);
    BeginRide();
    Steps(5);
    EXPECT_FALSE(magnet->Began());
    EXPECT_FALSE(gem.Attracting());

    gem.Attract(magnet->Object());
    gem.SetEnabled(false);
    gem.SetEnabled(true);
    Steps(5);
    EXPECT_FLOAT_EQ(DistanceToOrigin(gem), 8.0f);
}

// A rider taken over in the middle of a level (its pooled object comes on while the ride is under
// way) pulls at once: its magnet does not wait for a ride begin that already happened.
TEST_F(PickableMagnetTest, AMagnetSwitchedOnDuringTheRidePullsAtOnce) {
    auto& gem = AddTriggered<PickableGem>("Gem", {8, 0, 0});
    magnet->Object().SetActive(false);
    scene.Start();
    BeginRide();
    Steps(2);
    magnet->Object().SetActive(true);
    Steps(5);
    EXPECT_TRUE(magnet->Began());
    EXPECT_TRUE(gem.Attracting());
    EXPECT_LT(DistanceToOrigin(gem), 8.0f);

    magnet->Object().SetActive(false); // back to its pool: it forgets, as at every disable
    EXPECT_FALSE(magnet->Began());
}

// A magnet carried by the rider pulls gems in, and only the rider's own body picks them up: the
// volume alone, though it hangs below the rider, takes nothing at its range.
TEST_F(PickableMagnetTest, ARidersMagnetBringsGemsToTheRider) {
    Rider rider = AddRider("Rider", {0, 0, 50});
    magnet->Object().SetParent(rider.object);
    magnet->Object().SetLocalPosition(glm::vec3(0.0f));
    auto& gem = AddTriggered<PickableGem>("Gem", {0, 0, 42});
    scene.Start();
    Steps(2);
    ASSERT_EQ(magnet->Pickables().size(), 1u);
    EXPECT_FALSE(gem.PickedUp());

    BeginRide();
    Steps(30);
    EXPECT_TRUE(gem.PickedUp());
    EXPECT_EQ(CurrencyGems::Instance()->Currency(), 3);
}
