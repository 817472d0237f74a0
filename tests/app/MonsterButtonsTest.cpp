// The ride's bar of captured monsters in the game as built: a capture flies its kind's model to the
// bar and shows the kind's button; a press rides that kind once, and at most one button is pressed.
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "combat/TakeControlMonsterVictoryLogic.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/screens/ScreenBuilder.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "meta/MetaAssets.h"
#include "meta/UI_MonsterButton.h"
#include "meta/UI_MonsterUnlocker.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/UiCanvas.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

// The whole shipped game on in-memory settings, stepped by hand at 60 frames a second. The
// settings are declared before the scene, so they are destroyed after the scene that was given
// their address.
struct RideGame {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    GameScene game;
    std::unique_ptr<AssetLibrary> assets;
    RideGame() {
        AssetFaults faults;
        assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
        scene.SetSettings(&settings);
        GameScene::InitializeAtGameStart(settings);
        game = GameScene::Build(scene, *assets);
        scene.Start();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(1.0f / 60.0f);
    }
    // The cast gives null both for another phase and for no phase at all, so either reads as not
    // riding.
    bool InRide() const { return dynamic_cast<MainPhase*>(game.Sequence()->Current()) != nullptr; }
    // Presses a control by name the way a player would: the pointer goes down at the control's
    // press point and comes up one frame later, so the two events fall in different frames. Twenty
    // more frames let the press take effect. When no press point is found it returns false and
    // feeds no input.
    bool Press(const char* name) {
        glm::vec2 at(0.0f);
        if (!Engine::UiCanvas::FindPressPoint(scene, name, at)) return false;
        scene.GetInput().FeedPointerButton(0, true, at);
        Step();
        scene.GetInput().FeedPointerButton(0, false, at);
        Step(20);
        return true;
    }
    // Skips empty entries of the collection and returns null when no asset has the name.
    std::shared_ptr<Unlockable> Find(const char* name) const {
        for (const auto& unlockable : assets->Collection()->Characters())
            if (unlockable && unlockable->AssetName() == name) return unlockable;
        return nullptr;
    }
    // Raises the capture event directly instead of playing a fight to its end. The place is worked
    // out from the current ride: 1 up and 6 along z from it.
    void Capture(TypeMonster kind, const char* name) {
        const glm::vec3 at = game.Roster()->Current()->Object().Position() + glm::vec3(0, 1, 6);
        TakeControlMonsterVictoryLogic::OnCaptured().Raise(kind, at, Find(name));
    }
};

TEST(MonsterButtons, ACaptureFliesToItsButtonWhichRidesTheKindOnce) {
    RideGame g;
    // At most 300 passes, five seconds of game time, so a game that never reaches the ride fails
    // the assertion below instead of hanging.
    for (int i = 0; i < 300 && !g.InRide(); ++i) {
        g.Step();
        if (i == 60) {
            // The start screen waits for a drag.
            Engine::Input& input = g.scene.GetInput();
            input.FeedPointerButton(0, true, glm::vec2(540, 700));
            g.Step();
            // The move comes while the button is held and covers 60 pixels in y; each part gets
            // its own frame, so the game sees a press, a drag and a release.
            input.FeedPointer(glm::vec2(540, 760));
            g.Step();
            input.FeedPointerButton(0, false, glm::vec2(540, 760));
        }
    }
    ASSERT_TRUE(g.InRide());
    EXPECT_TRUE(g.game.Faults().empty()) << g.game.Faults().front();
    UI_MonsterUnlocker* bar = UI_MonsterUnlocker::Instance();
    ASSERT_NE(bar, nullptr);
    UI_MonsterButton* spider = bar->Button(TypeMonster::Spider);
    UI_MonsterButton* bird = bar->Button(TypeMonster::Bird);
    ASSERT_NE(spider, nullptr);
    ASSERT_NE(bird, nullptr);
    EXPECT_FALSE(spider->Object().ActiveSelf()) << "nothing caught yet";
    Engine::SceneObject* screen = g.game.Screens()->Screen("monsterButtons")->Root();
    EXPECT_FALSE(screen->ActiveSelf()) << "no bar before a capture";
    int arrived = 0;
    // Counts landings, so a capture that lands twice would show as 2 below.
    bar->OnArrived().Add([&arrived](TypeMonster) { ++arrived; });

    g.Capture(TypeMonster::Spider, "spider");
    EXPECT_TRUE(bar->Flying());
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FALSE(spider->Object().ActiveSelf()) << "the button shows when the model lands";
    // One second of frames, within which the flight must be over.
    g.Step(60);
    EXPECT_FALSE(bar->Flying());
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(spider->Object().ActiveSelf());
    EXPECT_FALSE(bird->Object().ActiveSelf()) << "only the caught kind";

    const Switchable* before = g.game.Roster()->Current();
    ASSERT_TRUE(g.Press("MonsterSpider"));
    const Switchable* spiderRide = g.game.Roster()->Current();
    EXPECT_NE(spiderRide, before) << "the press rides the spider";
    EXPECT_EQ(spider->Changes(), 1);
    EXPECT_TRUE(spider->StartPressed);
    // Press returning true only says the button was still there to be pressed; the unchanged count
    // shows that the press did nothing.
    ASSERT_TRUE(g.Press("MonsterSpider"));
    EXPECT_EQ(spider->Changes(), 1) << "a pressed button does not switch again";
    EXPECT_EQ(g.game.Roster()->Current(), spiderRide);

    // The second capture comes while the spider is being ridden, so the bird's press has to
    // release the spider's button as well as press its own.
    g.Capture(TypeMonster::Bird, "bird");
    g.Step(60);
    ASSERT_TRUE(g.Press("MonsterBird"));
    EXPECT_EQ(bird->Changes(), 1);
    EXPECT_TRUE(bird->StartPressed);
    EXPECT_FALSE(spider->StartPressed) << "one pressed at a time";

    // The next level starts with nothing caught.
    g.game.Manager()->GoToNextLevel();
    g.Step(30);
    EXPECT_FALSE(spider->Object().ActiveSelf());
    EXPECT_FALSE(bird->Object().ActiveSelf());
    EXPECT_FALSE(screen->ActiveSelf());
}

} // namespace
} // namespace Morvane
