// The game's screens as the program builds them from the shipped assets.
#include "app/GameScreens.h"
#include "ads/RemoteConfig.h"
#include "ads/UI_BonusLevelOffer.h"
#include "app/GameScene.h"
#include "audio/Volume.h"
#include "combat/DefeatPhase.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/screens/ScreenBuilder.h"
#include "data/screens/ScreenLoader.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "flow/TapToBeginPhase.h"
#include "meta/UIGallery.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "platform/settings/MemorySettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDrawList.h"
#include "tester/TesterTools.h"
#include "ui/TextLabel.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

// Builds the whole game from the shipped assets over in-memory settings and steps it at 60 frames
// a second, so that its screens are checked in the running game. Each test makes a fresh
// ScreensGame, steps until the phase it needs is current, and then reads the screens through
// GameScreens. Presses go through the scene's input: FindPressPoint turns an element's name into a
// point, the pointer button goes down there, a frame is stepped, and the button comes up. Popups
// and videos take time, so checks on them follow a run of further frames.
struct ScreensGame {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    GameScene game;
    std::unique_ptr<AssetLibrary> assets;
    ScreensGame() {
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
    bool Shown(const char* screen) { return game.Screens()->Screen(screen)->Root()->ActiveInHierarchy(); }
};

} // namespace

TEST(GameScreens, EveryShippedScreenBindsBuildsAndLaysOutInEachState) {
    ScreensGame g;
    // The message is evaluated only when the expectation fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(g.game.Faults().empty()) << g.game.Faults().front();
    // 240 frames are four seconds, one more than the hint's delay.
    g.Step(240); // on the start screen the hint comes to a player who has not dragged for 3 s
    for (const auto& entry : g.assets->Screens()) {
        const std::string& name = entry.first; // plain references: lambdas may not capture bindings
        const ScreenData& data = entry.second;
        BuiltScreen* screen = g.game.Screens()->Screen(name);
        ASSERT_NE(screen, nullptr) << name;
        // Turned on by hand, so that screens hidden at this point of the game are laid out too.
        // None is turned off again, but each is measured on its own canvas.
        screen->Root()->SetActive(true);
        // The empty name stands for the screen before any state is applied. The states then follow
        // on the same screen without a reset: with states a and b it is checked as it stands,
        // after a, and after b on top of a.
        std::vector<std::string> states{""};
        for (const ScreenStateData& s : data.states)
            states.push_back(s.name);
        for (const std::string& state : states) {
            if (!state.empty()) {
                EXPECT_TRUE(screen->ApplyState(data, state));
            }
            Engine::UiDrawList list;
            // The layout comes after the state is applied and before the rectangles are read
            // below, so they are those of this state.
            screen->Canvas()->Layout();
            screen->Canvas()->BuildDrawList(list);
            if (state.empty()) {
                EXPECT_GT(list.Commands().size(), 0u) << name << " draws something";
            }
            // Every element lies on the screen.
            const glm::vec2 canvas = screen->Canvas()->CanvasSize();
            ScreenLoader::ForEach(data.root, [&](const ScreenElementData& e) {
                const Engine::SceneObject* object = screen->Find(e.name);
                // An element that was not built or is switched off in this state has no place to
                // check. The return leaves only this element's callback, and the walk goes on.
                if (!object || !object->ActiveInHierarchy()) return;
                const Engine::UiRect r = Engine::RectOf(*object)->Rect();
                // One unit of slack on each edge absorbs rounding: on a canvas 1080 wide a right
                // edge at 1080.6 passes and one at 1082 fails.
                EXPECT_GE(r.min.x, -1.0f) << name << ": " << e.name;
                EXPECT_LE(r.max.x, canvas.x + 1.0f) << name << ": " << e.name;
                EXPECT_GE(r.min.y, -1.0f) << name << ": " << e.name;
                EXPECT_LE(r.max.y, canvas.y + 1.0f) << name << ": " << e.name;
            });
        }
    }
}

TEST(GameScreens, TheStartHintShowsOnlyWhenNothingCoversIt) {
    ScreensGame g;
    // Waits at most 300 frames, five seconds, for the start screen. Running out is no failure in
    // itself; the expectations after it would show it.
    for (int i = 0; i < 300 && !dynamic_cast<TapToBeginPhase*>(g.game.Sequence()->Current()); ++i)
        g.Step();
    g.Step();
    EXPECT_TRUE(g.Shown("start"));
    TesterTools* tester = g.scene.FindObjectOfType<TesterTools>();
    ASSERT_NE(tester, nullptr);
    tester->SetOpen(true);
    g.Step();
    EXPECT_FALSE(g.Shown("start")) << "under the testers' panel";
    tester->SetOpen(false);
    g.Step();
    EXPECT_TRUE(g.Shown("start"));
    UIGallery::Instance()->Open();
    g.Step();
    EXPECT_FALSE(g.Shown("start")) << "under the gallery";
    UIGallery::Instance()->Close();
    g.Step();
    EXPECT_TRUE(g.Shown("start"));
    UI_BonusLevelOffer* offer = g.scene.FindObjectOfType<UI_BonusLevelOffer>(true);
    ASSERT_NE(offer, nullptr);
    // The answer is ignored, since this test only looks at what the offer covers and whether it
    // closes.
    offer->Show(nullptr, [](bool) {});
    g.Step(30); // shown, then popped in
    EXPECT_FALSE(g.Shown("start")) << "under the bonus-level offer";
    EXPECT_TRUE(g.Shown("bonusOffer"));
    // The offer's Skip, pressed by name, hides it.
    glm::vec2 at(0.0f);
    // Fatal, because without a found point the press below would not land on the button.
    ASSERT_TRUE(Engine::UiCanvas::FindPressPoint(g.scene, "Skip", at));
    g.scene.GetInput().FeedPointerButton(0, true, at);
    g.Step();
    g.scene.GetInput().FeedPointerButton(0, false, at);
    g.Step(20);
    EXPECT_FALSE(offer->IsShowing());
}

// With the remote switch asking a video for the bonus level, the offer shows its video entry in
// place of the free one; pressed by name, a watched video enters the level; a video closed early or
// failing enters nothing and brings the entry and Skip back; with no video to show the entry says
// so; Skip works after each.
TEST(GameScreens, TheBonusOffersVideoEntryIsPressedByNameAndAnswersEachOutcome) {
    // Each policy gets a game of its own, so no answer or closed offer carries over to the next.
    for (const Engine::AdPolicy policy : {Engine::AdPolicy::Complete, Engine::AdPolicy::Close,
                                          Engine::AdPolicy::Fail, Engine::AdPolicy::Unavailable}) {
        SCOPED_TRACE(std::string(Engine::AdService::PolicyName(policy)));
        ScreensGame g;
        Engine::AdService::Of(g.scene).SetPolicy(policy);
        RemoteConfig* remote = g.scene.FindObjectOfType<RemoteConfig>();
        ASSERT_NE(remote, nullptr);
        // Set before Show, so that the offer opens with its video entry; the two checks on Play
        // and PlayVideo below confirm it.
        remote->runningInEditor = true;
        remote->overrideEnterBonusLevelWithRv = true;
        remote->enterBonusLevelWithRv = true;
        for (int i = 0; i < 300 && !dynamic_cast<TapToBeginPhase*>(g.game.Sequence()->Current()); ++i)
            g.Step();
        UI_BonusLevelOffer* offer = g.scene.FindObjectOfType<UI_BonusLevelOffer>(true);
        ASSERT_NE(offer, nullptr);
        // A list instead of a flag tells no answer, one answer and a repeated answer apart: {true}
        // means entered exactly once.
        std::vector<bool> over;
        offer->Show(nullptr, [&over](bool enter) { over.push_back(enter); });
        g.Step(30);
        BuiltScreen* screen = g.game.Screens()->Screen("bonusOffer");
        EXPECT_FALSE(screen->Find("Play")->ActiveInHierarchy()) << "no free entry";
        EXPECT_TRUE(screen->Find("PlayVideo")->ActiveInHierarchy());
        const std::string label = screen->Get<TextLabel>("PlayVideoLabel")->Text();
        // A failed ASSERT inside the lambda leaves only the lambda, so the rest of the test still
        // runs after a missed press.
        const auto press = [&](const char* name) {
            glm::vec2 at(0.0f);
            ASSERT_TRUE(Engine::UiCanvas::FindPressPoint(g.scene, name, at)) << name;
            g.scene.GetInput().FeedPointerButton(0, true, at);
            g.Step();
            g.scene.GetInput().FeedPointerButton(0, false, at);
            g.Step(20);
        };
        if (policy == Engine::AdPolicy::Complete) {
            EXPECT_EQ(label, "Watch a video to play");
            press("PlayVideo");
            // 600 frames are ten seconds of game time.
            g.Step(600); // the stand-in video plays out
            EXPECT_EQ(over, std::vector<bool>{true});
        } else if (policy == Engine::AdPolicy::Close || policy == Engine::AdPolicy::Fail) {
            EXPECT_EQ(label, "Watch a video to play");
            press("PlayVideo");
            g.Step(600);
            // Empty means that not even a refusal was reported: the offer stays open and still
            // owes its answer.
            EXPECT_TRUE(over.empty()) << "an unfinished video enters nothing";
            EXPECT_TRUE(offer->IsShowing());
            EXPECT_TRUE(screen->Find("PlayVideo")->ActiveInHierarchy()) << "the entry is back";
            EXPECT_TRUE(screen->Find("Skip")->ActiveInHierarchy());
            press("Skip");
            // The refusal from Skip is the only answer of the whole case, the failed video having
            // added none.
            EXPECT_EQ(over, std::vector<bool>{false});
        } else {
            EXPECT_EQ(label, "No video right now");
            // The entry must still have a press point here, as press requires one; pressing it
            // must simply bring no answer.
            press("PlayVideo");
            EXPECT_TRUE(over.empty()) << "no video, no entry";
            press("Skip");
            EXPECT_EQ(over, std::vector<bool>{false});
        }
    }
}

TEST(GameScreens, TheSoundSwitchAndTheMKeyFlipTheStoredMuteAndTheSpeakerShowsIt) {
    ScreensGame g;
    g.Step(2);
    BuiltScreen* hud = g.game.Screens()->Screen("hud");
    const auto press = [&] {
        glm::vec2 at(0.0f);
        ASSERT_TRUE(Engine::UiCanvas::FindPressPoint(g.scene, "Sound", at));
        g.scene.GetInput().FeedPointerButton(0, true, at);
        g.Step();
        g.scene.GetInput().FeedPointerButton(0, false, at);
        g.Step(20);
    };
    const auto key = [&] {
        g.scene.GetInput().FeedKey(Engine::Key::M, true);
        g.Step();
        g.scene.GetInput().FeedKey(Engine::Key::M, false);
        g.Step();
    };
    // The settings start empty and the game starts with sound, so the expected state begins
    // unmuted and is flipped once a round.
    bool muted = false;
    for (int i = 0; i < 4; ++i) {
        // Rounds 0 and 2 press the switch and mute; rounds 1 and 3 press M and unmute. Both inputs
        // therefore have to work on the same stored state.
        i % 2 == 0 ? press() : key();
        muted = !muted;
        EXPECT_EQ(Volume::Of(g.scene).Muted(), muted);
        // The default of -1 tells a value that was never stored from a stored 0.
        EXPECT_EQ(g.settings.GetInt(Volume::KEY, -1), muted ? 1 : 0);
        EXPECT_EQ(hud->Find("SoundOff")->ActiveSelf(), muted);
        EXPECT_EQ(hud->Find("SoundOn")->ActiveSelf(), !muted);
    }
}

TEST(GameScreens, TheDefeatScreensRetryPressedByNameBeginsTheLevelAgain) {
    ScreensGame g;
    for (int i = 0; i < 300 && !dynamic_cast<TapToBeginPhase*>(g.game.Sequence()->Current()); ++i)
        g.Step();
    // Enters the defeat directly instead of playing until the rider loses.
    g.game.Sequence()->SetState<DefeatPhase>();
    g.Step(30); // shown, then popped in
    ASSERT_TRUE(dynamic_cast<DefeatPhase*>(g.game.Sequence()->Current()));
    EXPECT_TRUE(g.Shown("defeat"));
    glm::vec2 at(0.0f);
    // Only looked for, not pressed; the point is overwritten by Retry's on the next line.
    EXPECT_TRUE(Engine::UiCanvas::FindPressPoint(g.scene, "Revive", at)) << "the revive is offered at first";
    ASSERT_TRUE(Engine::UiCanvas::FindPressPoint(g.scene, "Retry", at));
    g.scene.GetInput().FeedPointerButton(0, true, at);
    g.Step();
    g.scene.GetInput().FeedPointerButton(0, false, at);
    g.Step(15);
    EXPECT_FALSE(dynamic_cast<DefeatPhase*>(g.game.Sequence()->Current())) << "the level begins again";
}

} // namespace Morvane
