/*
 * Drives the tester panel as a person would, with taps and key presses fed to the scene's input,
 * and checks what changes in balances, collection, objects and trace lines. The base fixture
 * builds a scene with the two currencies and the tools; the derived one builds its own scene
 * around a small collection, a door and a lamp. Input is seen only when a frame is stepped, so Tap
 * and Press step after each change. Panel buttons are found by reading the draw commands of the
 * last frame, so the panel must be open and drawn before a label is looked up.
 */
#include "tester/TesterTools.h"
#include "combat/Health.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "meta/CollectionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/render/CanvasDraw.h"
#include "platform/service/ServiceTrace.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvane;

namespace {

constexpr glm::vec2 kScreen(1080.0f, 1920.0f);
// y grows upwards, so the top corners are at 1880, 40 in from the screen's edge at 1920.
constexpr glm::vec2 kTopLeft(40.0f, 1880.0f), kTopRight(1040.0f, 1880.0f), kBottomRight(1040.0f, 40.0f),
    kBottomLeft(40.0f, 40.0f), kMiddle(540.0f, 960.0f);

class TesterToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetSettings(&settings);
        scene.GetInput().SetScreenSize(kScreen);
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        gems = &managers.AddComponent<CurrencyGems>();
        keys = &managers.AddComponent<CurrencyKeys>();
        tools = &managers.AddComponent<TesterTools>();
        scene.Start();
    }
    // The flag is static and outlives the scene; without this, a test that turns damage off would
    // change the ones run after it.
    ~TesterToolsTest() override { Health::Changeable = true; }

    void Step(float seconds = 1.0f / 60.0f) { scene.Step(seconds); }
    // The press lasts one short frame, and the release is followed by a single frame of `pause`
    // seconds. Taps are therefore about pause + 1/60 s apart, 0.217 s by default.
    void Tap(glm::vec2 at, float pause = 0.2f) {
        scene.GetInput().FeedPointerButton(0, true, at);
        Step();
        scene.GetInput().FeedPointerButton(0, false, at);
        Step(pause);
    }
    // Down and up each get a frame of their own, so the key is seen to go down and the next Press
    // of it is a new one.
    void Press(Engine::Key key) {
        scene.GetInput().FeedKey(key, true);
        Step();
        scene.GetInput().FeedKey(key, false);
        Step();
    }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;
    TesterTools* tools = nullptr;
};

TEST_F(TesterToolsTest, TheFourCornersClockwiseOpenThePanelAndNothingElseDoes) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> taps;
        float pause;
        bool opens;
    };
    // The anticlockwise case uses the same four corners, so the order counts and not just the set.
    // With a tap in the middle of the screen after two corners, the two that follow are not
    // enough; before the first corner such a tap does no harm.
    const Case cases[] = {
        {"clockwise from the top left", {kTopLeft, kTopRight, kBottomRight, kBottomLeft}, 0.2f, true},
        {"a false start, then clockwise",
         {kMiddle, kTopLeft, kTopRight, kBottomRight, kBottomLeft},
         0.2f,
         true},
        {"anticlockwise", {kTopLeft, kBottomLeft, kBottomRight, kTopRight}, 0.2f, false},
        {"a tap elsewhere in between",
         {kTopLeft, kTopRight, kMiddle, kBottomRight, kBottomLeft},
         0.2f,
         false},
        {"too slowly", {kTopLeft, kTopRight, kBottomRight, kBottomLeft}, 2.5f, false},
        {"three corners", {kTopLeft, kTopRight, kBottomRight}, 0.2f, false},
    };
    // The cases share one scene, so each begins with the panel shut.
    for (const Case& c : cases) {
        tools->SetOpen(false);
        Step(3.0f); // forget any earlier sequence
        for (const glm::vec2& at : c.taps)
            Tap(at, c.pause);
        EXPECT_EQ(tools->IsOpen(), c.opens) << c.what;
    }
}

TEST_F(TesterToolsTest, KeyboardHooksAndCurrencyActionsKeepTheBalancesSavedAndAtLeastZero) {
    Press(TesterTools::PANEL_KEY);
    EXPECT_TRUE(tools->IsOpen());
    Press(TesterTools::PANEL_KEY);
    EXPECT_FALSE(tools->IsOpen());

    // The panel is shut at this point: unlike the collection keys, this one works without it.
    Press(TesterTools::ADD_KEYS_KEY);
    EXPECT_EQ(keys->Currency(), 3);
    // Taking 5 from 3 stops at 0 rather than going to -2.
    TesterTools::ChangeKeys(-5);
    EXPECT_EQ(keys->Currency(), 0);

    // Two steps up and one down leave one step, which the next line shows to be 100.
    TesterTools::ChangeGems(TesterTools::GEMS_STEP);
    TesterTools::ChangeGems(TesterTools::GEMS_STEP);
    TesterTools::ChangeGems(-TesterTools::GEMS_STEP);
    EXPECT_EQ(gems->Currency(), 100);
    // The fallback of -1 tells a balance that was never saved from one saved as 0.
    EXPECT_EQ(settings.GetInt("/Gems.currency", -1), 100);
    TesterTools::ChangeGems(-1000);
    EXPECT_EQ(gems->Currency(), 0);

    TesterTools::SetHitPointsChangeable(false);
    EXPECT_FALSE(Health::Changeable);
    // Without a rider or a level manager these change nothing and do not fail.
    TesterTools::ChangeSteering(TesterTools::STEERING_STEP);
    TesterTools::NextLevel();
    TesterTools::RestartLevel();
}

// Where the open panel drew a label this frame: its buttons are centred on their labels.
glm::vec2 LabelAt(Engine::Scene& scene, std::string_view label) {
    // Returns the first text command that matches exactly, or (-1, -1), a point off the screen,
    // when the label was not drawn.
    const Engine::CanvasDraw& canvas = Engine::CanvasDraw::Of(scene);
    for (const auto& command : canvas.Commands())
        if (command.kind == Engine::CanvasDraw::Kind::Text && canvas.TextOf(command) == label)
            return command.rect.min;
    return glm::vec2(-1.0f);
}

TEST_F(TesterToolsTest, ThePanelsButtonsAndToggleActWhenTapped) {
    auto labelAt = [this](std::string_view label) {
        const glm::vec2 at = LabelAt(scene, label);
        // This only records the failure; the tap still goes ahead at (-1, -1), and the later
        // checks fail with it.
        EXPECT_NE(at, glm::vec2(-1.0f)) << "no " << label << " on the panel";
        return at;
    };
    // Press steps two frames, so the open panel has been drawn before the first lookup.
    Press(TesterTools::PANEL_KEY);
    Tap(labelAt("+100 gems"));
    Tap(labelAt("+1 key"));
    EXPECT_EQ(gems->Currency(), 100);
    EXPECT_EQ(keys->Currency(), 1);
    // The toggle's label stands right of its box; the whole cell answers.
    Tap(labelAt("Take damage"));
    EXPECT_FALSE(Health::Changeable);
    Tap(labelAt("Close"));
    EXPECT_FALSE(tools->IsOpen());
}

// "Save replay" hands the run's recording to whoever records it, and the panel says what came of it
// for a few seconds; a run that records nothing says so.
TEST_F(TesterToolsTest, SaveReplayTellsWhereTheRecordingWent) {
    Press(TesterTools::PANEL_KEY);
    // No saver has been set yet, so the button only leaves its message.
    Tap(LabelAt(scene, "Save replay"));
    EXPECT_EQ(tools->Message(), "Nothing is recorded in this run");
    int saves = 0;
    tools->SetReplaySaver([&saves] {
        ++saves;
        return std::string("Replay saved: replays/replay-1.jsonl");
    });
    Tap(LabelAt(scene, "Save replay"));
    EXPECT_EQ(saves, 1);
    // Tap ends with a frame of 0.2 s, and the message must still be drawn in it.
    EXPECT_NE(LabelAt(scene, "Replay saved: replays/replay-1.jsonl"), glm::vec2(-1.0f));
    // One frame as long as the message's whole life; the message goes and the panel stays.
    Step(TesterTools::MESSAGE_SECONDS);
    EXPECT_EQ(LabelAt(scene, "Replay saved: replays/replay-1.jsonl"), glm::vec2(-1.0f)) << "the message goes";
    EXPECT_TRUE(tools->IsOpen());
}

// The collection's tools and the object and animation hooks, with their trace lines.
class TesterCollectionTest : public TesterToolsTest {
protected:
    // Replaces the base SetUp without calling it, so `gems` and `keys` stay null in these tests.
    void SetUp() override {
        scene.SetSettings(&settings);
        scene.GetInput().SetScreenSize(kScreen);
        wolf = collection.Add("wolf");
        bear = collection.Add("bear", Game::Meta::UnlockableType::Land, RarityType::Rare);
        collection.AddAlwaysUnlocked("hero", Game::Meta::UnlockableType::Land);
        // The order matters: wolf is the first to be unlocked and bear comes after it. The hero is
        // in the collection but not in the progression.
        collection.Progression({wolf, bear});
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        collection.Manager(managers);
        tools = &managers.AddComponent<TesterTools>();
        Engine::AnimatorControllerDesc desc;
        desc.name = "Door";
        // The smallest controller that can take a trigger: one state, and no transition for "open"
        // to start.
        desc.parameters = {{"open", Engine::AnimatorParameterKind::Trigger, 0}};
        Engine::AnimatorStateDesc shut;
        shut.name = "Shut";
        desc.states = {shut};
        desc.defaultState = "Shut";
        door = &scene.CreateObject("Door").AddComponent<Engine::Animator>(
            Engine::AnimatorController::Build(desc));
        scene.CreateObject("Lamp");
        tools->SetObjectToggles({{Engine::Key::F5, "Lamp"}});
        tools->SetAnimationTriggers({{Engine::Key::F6, "Door", "open"}});
        scene.Start();
        // Set after Start, so `lines` holds only what the test itself causes. The body is copied
        // into a string, since a view need not outlive the call.
        Engine::ServiceTrace::Of(scene).SetSink([this](std::string_view kind, std::string_view body) {
            if (kind == "tester") lines.emplace_back(body);
        });
    }

    CollectionFixture collection;
    std::shared_ptr<Unlockable> wolf, bear;
    Engine::Animator* door = nullptr;
    std::vector<std::string> lines;
};

TEST_F(TesterCollectionTest, CollectionKeysActOnlyWhileThePanelIsOpen) {
    // Pressed with the panel shut: no unlock, and no line in the list at the end, which begins
    // with "open".
    Press(TesterTools::UNLOCK_ALL_KEY);
    EXPECT_FALSE(wolf->IsUnlocked()) << "a stray key changes nothing";
    Press(TesterTools::PANEL_KEY);
    Press(TesterTools::NEXT_UNLOCKABLE_KEY);
    EXPECT_EQ(Unlockables::Instance()->GetNextUnlockable(), bear);
    Press(TesterTools::UNLOCK_ALL_KEY);
    EXPECT_TRUE(wolf->IsUnlocked() && bear->IsUnlocked());
    Press(TesterTools::LOCK_ALL_KEY);
    EXPECT_FALSE(wolf->IsUnlocked() || bear->IsUnlocked());
    // Locking everything also takes the next one back to the start of the progression, from bear
    // to wolf.
    EXPECT_EQ(Unlockables::Instance()->GetNextUnlockable(), wolf);
    EXPECT_EQ(lines, (std::vector<std::string>{R"("action":"open")",
                                               R"("action":"next_unlockable","unlockable":"bear")",
                                               R"("action":"unlock_all")", R"("action":"lock_all")"}));
}

TEST_F(TesterCollectionTest, TheBrowserShowsTheStoredStateAndMakesOneTheNext) {
    // Browsing starts at the first entry, so one step reaches bear.
    tools->Browse(1);
    ASSERT_EQ(tools->Browsed(), bear);
    bear->AddProgression(40);
    EXPECT_EQ(
        TesterTools::Describe(*bear),
        (std::vector<std::string>{"bear (bear)  land Rare", "price 300 gems", "progress 40%  unlocked no",
                                  "riding no  video granted no  shown no"}));
    EXPECT_TRUE(TesterTools::SetNextUnlockable(*bear));
    EXPECT_EQ(Unlockables::Instance()->GetNextUnlockable(), bear);
    // The list has three entries with the hero, so two steps on from bear, at index 1, give 3,
    // which wraps to 0, the wolf.
    tools->Browse(2); // wraps round the list
    EXPECT_EQ(tools->Browsed(), wolf);
}

TEST_F(TesterCollectionTest, HooksSwitchObjectsAndFireTriggersByName) {
    Engine::SceneObject* lamp = scene.FindObject("Lamp");
    // The panel is never opened here; the hooks work without it. The second press has to find the
    // lamp while it is inactive.
    Press(Engine::Key::F5);
    EXPECT_FALSE(lamp->ActiveSelf());
    Press(Engine::Key::F5);
    EXPECT_TRUE(lamp->ActiveSelf());
    Press(Engine::Key::F6);
    // An unknown name gives false and leaves no trace line, so the list below has just the three
    // key presses.
    EXPECT_FALSE(tools->FireTrigger("Nobody", "open"));
    EXPECT_FALSE(tools->ToggleObject("Nobody"));
    EXPECT_EQ(lines, (std::vector<std::string>{R"("action":"toggle","object":"Lamp","active":false)",
                                               R"("action":"toggle","object":"Lamp","active":true)",
                                               R"("action":"trigger","object":"Door","trigger":"open")"}));
}

} // namespace
