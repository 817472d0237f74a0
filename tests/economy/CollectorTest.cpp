// The flying icons of collected gems: one per pickup, each arriving at the counter.
#include "economy/CurrencyGems.h"
#include "economy/GemTarget.h"
#include "economy/UI_Collector.h"
#include "economy/UI_Currency.h"
#include "movement/CameraHelper.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

// Step counts can be read as sixtieths of a second: Step(60) is one second, about twice the length
// of a flight.
constexpr float kStep = 1.0f / 60.0f;

// Gem icons are added as children of the hud next to the counter, so the hud's child count shows
// how many icons exist.
class CollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetSettings(&settings);
        Engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Engine::RectTransform>();
        canvas = &canvasObject.AddComponent<Engine::UiCanvas>();
        hud = &Engine::AddElement(canvasObject, "Hud").Object();
        counter = &Engine::AddElement(*hud, "GemsIcon").Object();
        Engine::SceneObject& eye = scene.CreateObject("Camera");
        // The camera looks down at the origin from behind and above, so the pickup points used
        // below, all near the origin, lie in front of it.
        eye.SetPosition({0, 5, -10});
        eye.LookAt({0, 0, 0});
        camera = &eye.AddComponent<Engine::Camera>();
        collector = &scene.CreateObject("Collector").AddComponent<UI_Collector>();
        // The screen, canvas and camera are bound before the scene starts. The bullet display is
        // left unbound, and only the test that needs it sets it.
        collector->SetScreen(hud, canvas, camera);
        collector->SetGem(nullptr, counter);
        scene.Start();
        Step(1);
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::UiCanvas* canvas = nullptr;
    Engine::SceneObject* hud = nullptr;
    Engine::SceneObject* counter = nullptr;
    Engine::Camera* camera = nullptr;
    UI_Collector* collector = nullptr;
};

TEST_F(CollectorTest, GemsFlownEqualGemsCountedAndTheIconsAreReused) {
    int arrivals = 0;
    collector->OnArrived().Add([&](UI_Collector::Kind) { ++arrivals; });
    // Each wave gets a full second, so all ten icons have landed before the next wave starts. That
    // lets the pool serve 30 pickups with ten icons.
    for (int wave = 0; wave < 3; ++wave) {
        for (int i = 0; i < 10; ++i)
            collector->CollectGems({static_cast<float>(i) - 5.0f, 0.0f, 2.0f});
        EXPECT_EQ(collector->InFlight(), 10);
        Step(60);
        EXPECT_EQ(collector->InFlight(), 0);
    }
    EXPECT_EQ(collector->Sent(UI_Collector::Kind::Gem), 30);
    EXPECT_EQ(collector->Arrived(UI_Collector::Kind::Gem), 30);
    EXPECT_EQ(arrivals, 30);
    EXPECT_EQ(hud->ChildCount(), 1u + 10u) << "the counter and ten pooled icons, reused by every wave";
}

TEST_F(CollectorTest, AHiddenCounterShowsNoFlightAndAHiddenScreenEndsTheFlightsAtOnce) {
    // With its target hidden, a pickup is dropped rather than queued: Sent stays 0 even after the
    // counter is shown again.
    counter->SetActive(false);
    collector->CollectGems({0, 0, 2});
    EXPECT_EQ(collector->Sent(UI_Collector::Kind::Gem), 0);
    collector->CollectBullet({0, 0, 2});
    EXPECT_EQ(collector->Sent(UI_Collector::Kind::Bullet), 0) << "no ammunition display bound";

    counter->SetActive(true);
    collector->CollectGems({0, 0, 2});
    collector->CollectGems({0, 0, 2});
    // No step has run since the two pickups, so both icons are still at the start of their flight
    // when the screen goes. One step is enough to finish them, and they must count as arrived or
    // the tallies would drift apart.
    hud->SetActive(false);
    Step(1);
    EXPECT_EQ(collector->InFlight(), 0);
    EXPECT_EQ(collector->Arrived(UI_Collector::Kind::Gem), 2) << "still counted as arrived";
}

TEST_F(CollectorTest, TheCounterCountsEachPickupAsItsIconLands) {
    CurrencyGems& gems = scene.CreateObject("Gems").AddComponent<CurrencyGems>();
    UI_Currency<CurrencyGems>& label = counter->AddComponent<UI_Currency<CurrencyGems>>();
    label.SetCurrency(&gems);
    // From here on the collector tells the label how much is in the air. The label aims at the
    // balance less the amount it holds back.
    collector->SetGemCounter(&label);
    Step(1);
    // Three pickups a quarter second apart (a flight takes about half a second): each is paid at once, then
    // counted as its icon lands.
    for (int i = 0; i < 3; ++i) {
        gems.IncreaseAndInvoke(5);
        // The second argument is the amount this icon carries; the label holds it back until the
        // icon lands.
        collector->CollectGems({0, 0, 2}, 5);
        Step(15);
    }
    EXPECT_EQ(gems.Currency(), 15);
    // After 45 steps the pickups are about 0.75, 0.5 and 0.25 seconds old. The first has landed,
    // the last has not, and the second is on the edge, so only bounds are checked.
    EXPECT_LT(label.Target(), 15) << "icons still on their way";
    EXPECT_GT(label.Target(), 0) << "the first has landed";
    Step(60);
    EXPECT_EQ(label.Held(), 0);
    EXPECT_EQ(label.Target(), 15);
    // A pickup while the counter is hidden holds nothing back.
    counter->SetActive(false);
    gems.IncreaseAndInvoke(5);
    // No icon flies to a hidden counter, so nothing would ever release a held amount and the label
    // would stay 5 behind.
    collector->CollectGems({0, 0, 2}, 5);
    EXPECT_EQ(label.Held(), 0);
}

TEST_F(CollectorTest, AmmunitionFliesOverItsOwnScreenToItsDisplay) {
    // The combat screen sits beside the hud on the same canvas, so an icon added to the wrong
    // screen would show in the child count.
    Engine::SceneObject& fight = Engine::AddElement(canvas->Object(), "Combat").Object();
    Engine::SceneObject& ammo = Engine::AddElement(fight, "Ammo").Object();
    collector->SetBullet(nullptr, &ammo, &fight, canvas);
    collector->CollectBullet({0, 0, 2});
    EXPECT_EQ(collector->Sent(UI_Collector::Kind::Bullet), 1);
    EXPECT_EQ(fight.ChildCount(), 2u) << "the display and the flying icon";
    Step(60);
    EXPECT_EQ(collector->Arrived(UI_Collector::Kind::Bullet), 1);
}

// The counter as a world point: on the ground level, right under the counter as the camera sees it.
TEST_F(CollectorTest, TheGemTargetIsTheGroundPointSeenUnderTheCounter) {
    Engine::RectTransform& rect = *counter->GetComponent<Engine::RectTransform>();
    // Both anchors are the same point, so the counter keeps its own size of 80 and sits a little
    // above the middle of the canvas.
    rect.SetAnchors(glm::vec2(0.5f, 0.6f), glm::vec2(0.5f, 0.6f));
    rect.size = glm::vec2(80.0f);
    // The target is handed no camera of its own, so the helper with the main camera is set up
    // before it.
    scene.CreateObject("Helper").AddComponent<CameraHelper>().SetMainCamera(camera);
    GemTarget& target = scene.CreateObject("Target").AddComponent<GemTarget>();
    target.SetTransform(counter, canvas);
    // A level other than zero shows that the point is taken at this height and not simply at the
    // origin's.
    target._verticalGroundLevel = 1.0f;
    Step(1);
    const glm::vec3 world = target.GetWorldPosition();
    EXPECT_NEAR(world.y, 1.0f, 1e-3f);
    // Takes the world point back the way it came, through the camera to the screen and on to the
    // canvas, where it must meet the counter's centre within one unit.
    const glm::vec2 seen = canvas->ScreenToCanvas(glm::vec2(camera->WorldToScreenPoint(world)));
    const glm::vec2 centre = rect.Rect().min + rect.Rect().Size() * 0.5f;
    EXPECT_NEAR(seen.x, centre.x, 1.0f);
    EXPECT_NEAR(seen.y, centre.y, 1.0f);
}

} // namespace
