// The whole game scene as the program builds it, from the game's own assets, driven frame by frame.
#include "app/GameScene.h"
#include "ads/RemoteConfig.h"
#include "app/AutoplayBot.h"
#include "app/GameScreens.h"
#include "app/LevelResults.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/DefeatPhase.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/IdleState.h"
#include "combat/LevelBossPhase.h"
#include "combat/Monster.h"
#include "combat/MovementState.h"
#include "combat/PickableGem.h"
#include "combat/Switchable.h"
#include "combat/VictoryPhase.h"
#include "data/AssetCheck.h"
#include "data/screens/ScreenBuilder.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/GoToChestRoomPhase.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/Rewards.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_Collector.h"
#include "economy/UI_Currency.h"
#include "economy/UI_ParticleAttract.h"
#include "economy/UI_ProgressPhase.h"
#include "flow/FadeInPhase.h"
#include "flow/FadeOutPhase.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/States.h"
#include "flow/TapToBeginPhase.h"
#include "level/LevelBuilderPhase.h"
#include "meta/PlayerSave.h"
#include "meta/UI_MonsterUnlockScreen.h"
#include "meta/Unlockable.h"
#include "movement/DefaultCamera.h"
#include "movement/Mover.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "platform/service/DataStore.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathWalker.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/UiCanvas.h"
#include "tester/TesterTools.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"
#include "ui/UI_Defeat.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Morvane {
namespace {

constexpr float kStep = 1.0f / 60.0f;

std::string Name(const Phase* phase) {
    return phase ? phase->Object().Name() : "none";
}

// One start of the game on stored settings that outlive it, as a process on its save file.
class Game {
public:
    explicit Game(Engine::SettingsStore& settings) {
        AssetFaults faults;
        auto assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
        EXPECT_TRUE(assets) << "the game's assets do not load";
        scene.SetSettings(&settings);
        _announcements = Engine::ScopedSubscription<Phase*>(
            LevelSequence::PhaseChanged(),
            LevelSequence::PhaseChanged().Add([this](Phase* phase) { announced.push_back(Name(phase)); }));
        GameScene::InitializeAtGameStart(settings);
        game = GameScene::Build(scene, *assets);
        scene.Start();
    }

    LevelSequence& Sequence() const { return *game.Sequence(); }
    LevelManager& Manager() const { return *game.Manager(); }
    std::string Current() const { return Name(Sequence().Current()); }
    Character& Rider() const { return *game.Roster()->Current()->GetCharacter(); }
    template <typename T> bool RiderIn() const {
        const State* state = Rider().GetStates()->Current();
        return state && typeid(*state) == typeid(T);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kStep);
    }
    // Steps until the named phase is current, at most `limit` frames; false if it never was.
    bool StepUntil(const std::string& phase, int limit = 600) {
        for (int i = 0; i < limit && Current() != phase; ++i)
            Step();
        return Current() == phase;
    }
    // A finger pressed at `from`, moved to `to` over two frames, then lifted.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Engine::Input& input = scene.GetInput();
        input.FeedPointerButton(0, true, from);
        Step();
        input.FeedPointer((from + to) * 0.5f);
        Step();
        input.FeedPointer(to);
        Step();
        input.FeedPointerButton(0, false, to);
        Step();
    }

    // Presses the named element as a finger would (down, up, then the button's animation).
    bool Press(std::string_view name) {
        glm::vec2 at(0.0f);
        if (!Engine::UiCanvas::FindPressPoint(scene, name, at)) return false;
        scene.GetInput().FeedPointerButton(0, true, at);
        Step();
        scene.GetInput().FeedPointerButton(0, false, at);
        Step(20);
        return true;
    }
    // Steps until the named element can be pressed, then presses it; false if it never could.
    bool PressWhenShown(std::string_view name, int limit = 600) {
        glm::vec2 at(0.0f);
        for (int i = 0; i < limit && !Engine::UiCanvas::FindPressPoint(scene, name, at); ++i)
            Step();
        Step(30); // popped in
        return Press(name);
    }
    // Steps until the named phase is current, pressing the first of `names` that can be pressed
    // every few frames; false if the phase never came within `limit` frames.
    bool PressUntil(const std::string& phase, std::initializer_list<std::string_view> names,
                    int limit = 900) {
        for (int i = 0; i < limit && Current() != phase; ++i) {
            if (i % 10 == 9)
                for (std::string_view name : names)
                    if (Press(name)) break;
            Step();
        }
        return Current() == phase;
    }

    // Opens shut chests of the room, one key each, while keys last; the chests opened, in order.
    std::vector<int> OpenChests() {
        std::vector<int> opened;
        const Rewards& room = *game.ChestRewards();
        for (int guard = 0; guard < Rewards::COUNT && CurrencyKeys::Instance()->Currency() > 0; ++guard) {
            int slot = 0;
            while (slot < Rewards::COUNT && room.Awards()[static_cast<std::size_t>(slot)].Claimed())
                ++slot;
            if (slot == Rewards::COUNT || !Press("Chest" + std::to_string(slot))) break;
            opened.push_back(slot);
        }
        return opened;
    }

    Engine::Scene scene;
    GameScene game;
    std::vector<std::string> announced;

private:
    Engine::ScopedSubscription<Phase*> _announcements;
};

TEST(GameScene, ListsEveryPhaseAtItsPositionWithSoundWiring) {
    Engine::MemorySettings settings;
    Game game(settings);
    EXPECT_TRUE(game.game.Faults().empty()) << game.game.Faults().front();
    const LevelSequence& sequence = game.Sequence();
    const std::vector<std::pair<const Phase*, int>> positions{
        {sequence.GetState<FadeInPhase>(), GameScene::FadeIn},
        {sequence.GetState<LevelBuilderPhase>(), GameScene::LevelBuilder},
        {sequence.GetState<FadeOutPhase>(), GameScene::FadeOut},
        {sequence.GetState<TapToBeginPhase>(), GameScene::TapToBegin},
        {sequence.GetState<MainPhase>(), GameScene::Main},
        {sequence.GetState<VictoryPhase>(), GameScene::Victory},
        {sequence.GetState<DefeatPhase>(), GameScene::Defeat},
        {sequence.GetState<RewardsPhase>(), GameScene::Rewards},
        {sequence.GetState<ProgressPhase>(), GameScene::Progress},
        {sequence.GetState<ReportPhase>(), GameScene::Report},
    };
    for (const auto& [phase, position] : positions) {
        ASSERT_NE(phase, nullptr) << position;
        EXPECT_EQ(phase->Index(), position) << Name(phase);
    }
    EXPECT_NE(GameScene::CHEST_INDEX, 0);
    EXPECT_NE(GameScene::PROGRESS_INDEX, 0);
    EXPECT_NE(GameScene::REPORT_INDEX, 0);
}

TEST(GameScene, FirstStartBuildsTheLevelAndWaitsOnTheStartScreen) {
    Engine::MemorySettings settings;
    Game game(settings);
    std::vector<std::string> ended;
    for (Phase* phase : {static_cast<Phase*>(game.Sequence().GetState<FadeInPhase>()),
                         static_cast<Phase*>(game.Sequence().GetState<LevelBuilderPhase>()),
                         static_cast<Phase*>(game.Sequence().GetState<FadeOutPhase>())})
        phase->OnEnd().Add([&ended, phase] { ended.push_back(Name(phase)); });

    game.Step(); // the catalogue begins the first level before its first tick
    EXPECT_EQ(game.Current(), "LevelBuilderPhase");
    EXPECT_EQ(ended, std::vector<std::string>{"FadeInPhase"});
    ASSERT_NE(game.game.Roster()->Current(), nullptr) << "the builder placed no rider";
    // The first level is a land level: the land character the assets equip at the start rides it.
    EXPECT_EQ(game.game.Roster()->Current()->Object().Name(), "stallion");

    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    EXPECT_EQ(ended, (std::vector<std::string>{"FadeInPhase", "LevelBuilderPhase", "FadeOutPhase"}));
    // Hand-overs announce the innermost phase twice and never the phase that handed over.
    EXPECT_EQ(game.announced, (std::vector<std::string>{"LevelBuilderPhase", "LevelBuilderPhase",
                                                        "TapToBeginPhase", "TapToBeginPhase"}));
    EXPECT_EQ(settings.GetInt(LevelSequence::PHASE_INDEX_NAME, -1), GameScene::TapToBegin);
    EXPECT_EQ(game.Manager().Level()->LevelNumber(), 1);

    game.Step(120); // nothing begins the ride but the player
    EXPECT_EQ(game.Current(), "TapToBeginPhase");
}

TEST(GameScene, ADragBeginsTheRideButNotATapNorADragOnTheBeginButton) {
    Engine::MemorySettings settings;
    Game game(settings);
    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    const glm::vec2 centre(540, 960);

    game.Drag(centre, centre + glm::vec2(0, 6)); // under the 10 pixels a ride needs
    EXPECT_EQ(game.Current(), "TapToBeginPhase");
    const glm::vec2 button(540, 190); // in the begin button, low in the middle
    ASSERT_TRUE(game.game.BeginButton()->Contains(button));
    game.Drag(button, button + glm::vec2(40, 0));
    EXPECT_EQ(game.Current(), "TapToBeginPhase");

    game.Drag(centre, centre + glm::vec2(0, 40));
    EXPECT_EQ(game.Current(), "MainPhase");
    EXPECT_TRUE(game.RiderIn<MovementState>());
    const glm::vec3 start = game.Rider().Object().Position();
    game.Step(60);
    EXPECT_GT(glm::length(game.Rider().Object().Position() - start), 3.0f) << "the rider does not ride";
}

// Left alone on the start screen, nothing of the course moves on however long it waits: the
// rider's point on the path, the camera and the encounters stay where the level put them, and a
// drag after the wait begins the ride from the start of the course.
TEST(GameScene, NothingOfTheCourseAdvancesBeforeTheRideBegins) {
    Engine::MemorySettings settings;
    Game game(settings);
    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    game.Step(120); // the camera settles on its start view
    const Engine::PathWalker* walker = game.Rider().GetMover()->Walker();
    ASSERT_NE(walker, nullptr);
    const glm::vec3 rider = game.Rider().Object().Position();
    const glm::vec3 camera = game.game.Camera()->Object().Position();

    game.Step(25 * 60);
    EXPECT_EQ(game.Current(), "TapToBeginPhase");
    EXPECT_TRUE(game.RiderIn<IdleState>());
    EXPECT_EQ(walker->NormalizedTime(), 0.0f);
    EXPECT_LT(glm::length(game.Rider().Object().Position() - rider), 1e-4f);
    EXPECT_LT(glm::length(game.game.Camera()->Object().Position() - camera), 1e-3f);

    game.Drag({540, 960}, {540, 1000});
    ASSERT_EQ(game.Current(), "MainPhase");
    EXPECT_LT(walker->NormalizedTime(), 0.05f) << "the ride begins at the start of the course";
}

// A finger already down when the start screen opens does not begin the ride by being held still;
// moving it ten pixels from where it stood does.
TEST(GameScene, AFingerHeldFromBeforeTheStartScreenBeginsTheRideOnlyWhenItMoves) {
    Engine::MemorySettings settings;
    Game game(settings);
    const glm::vec2 finger(700, 1200);
    game.Step(3);
    game.scene.GetInput().FeedPointerButton(0, true, finger);
    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    game.Step(110); // held still until about 1.9 s
    EXPECT_EQ(game.Current(), "TapToBeginPhase");
    game.scene.GetInput().FeedPointer(finger + glm::vec2(0, 12));
    game.Step();
    EXPECT_EQ(game.Current(), "MainPhase");
}

// The rider that meets a monster turns its body straight at it (the models face forward, so the
// aim needs no extra turn) and keeps it so while the fight lasts.
TEST(GameScene, ARiderInAFightFacesItsMonster) {
    Engine::MemorySettings settings;
    Game game(settings);
    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    game.Drag({540, 960}, {540, 1000});
    for (int i = 0; i < 1200 && !game.RiderIn<FightingState>(); ++i)
        game.Step();
    ASSERT_TRUE(game.RiderIn<FightingState>()) << "the first level's ride meets no monster";
    game.Step(60);
    const auto* fighting = game.Rider().Object().GetComponent<FightingState>();
    const Monster* monster = fighting->Enemy.Get();
    const Engine::SceneObject* body = game.Rider().Object().Find("Body");
    ASSERT_TRUE(monster && body);
    glm::vec3 toMonster = monster->Object().Position() - body->Position();
    toMonster.y = 0.0f;
    glm::vec3 facing = body->Forward();
    facing.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toMonster)), 0.95f);
}

TEST(GameScene, ALostLevelIsTriedAgainAndAWonLevelLeadsToTheNext) {
    Engine::MemorySettings settings;
    Game game(settings);
    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    const glm::vec2 centre(540, 960);
    game.Drag(centre, centre + glm::vec2(0, 40));
    ASSERT_EQ(game.Current(), "MainPhase");

    game.Rider().Die();
    ASSERT_TRUE(game.StepUntil("DefeatPhase", 60));
    ASSERT_EQ(game.game.Results()->Ended(), 1);
    EXPECT_FALSE(game.game.Results()->Results()[0].won);
    EXPECT_EQ(
        LevelResults::Line(game.game.Results()->Results()[0]).rfind("level 1 land normal lost gems ", 0), 0u)
        << LevelResults::Line(game.game.Results()->Results()[0]);
    ASSERT_TRUE(game.PressUntil("TapToBeginPhase", {"Retry"}))
        << "the defeat screen's retry did not begin again";
    EXPECT_EQ(game.Manager().Level()->LevelNumber(), 1) << "a retry plays the same level";

    game.Drag(centre, centre + glm::vec2(0, 40));
    ASSERT_EQ(game.Current(), "MainPhase");
    game.Rider().Victory(false, true);
    ASSERT_EQ(game.game.Results()->Ended(), 2) << "the victory phase did not begin";
    EXPECT_TRUE(game.game.Results()->Results()[1].won);
    ASSERT_TRUE(game.StepUntil("ProgressPhase", 180));
    game.Step(240);
    EXPECT_EQ(game.Current(), "ProgressPhase") << "the progress screen waits for the player";
    ASSERT_TRUE(game.PressUntil("TapToBeginPhase", {"ProgressNo"})) << "the claim did not lead on";
    EXPECT_EQ(game.Manager().Level()->LevelNumber(), 2);
    EXPECT_EQ(settings.GetInt(LevelManager::CURRENT_LEVEL_INDEX_NAME, -1), 1);
    EXPECT_EQ(settings.GetInt(LevelManager::HOW_MANY_LEVELS_NAME, -1), 1);
}

// A game closed on an end-of-level screen comes back to it at the next start, on the same save.
TEST(GameScene, AGameClosedOnAResultScreenResumesThere) {
    struct Case {
        const char* name;
        int keys;             // held when the level is won
        const char* closedOn; // the screen the game is closed on
        const char* resumedOn;
        int levelAfter; // the level shown after the resumed screen led on
    };
    const Case cases[] = {
        {"progress", 0, "ProgressPhase", "ProgressPhase", 2},
        {"chest room", 3, "RewardsPhase", "RewardsPhase", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::MemorySettings settings;
        std::vector<int> room;
        {
            Game first(settings);
            ASSERT_TRUE(first.StepUntil("TapToBeginPhase", 20));
            first.Drag(glm::vec2(540, 960), glm::vec2(540, 1000));
            CurrencyKeys::Instance()->SetAndInvoke(c.keys);
            first.Rider().Victory(false, true);
            ASSERT_TRUE(first.StepUntil(c.closedOn, 180));
            first.Step(30);
            if (c.keys > 0) {
                ASSERT_TRUE(first.Press("Chest4"));
                room = first.game.ChestRewards()->Indexes();
            }
            first.scene.Step(kStep); // the last frame writes the stored settings
        }                            // the process ends here

        Game second(settings);
        second.Step();
        EXPECT_EQ(second.Current(), c.resumedOn);
        EXPECT_EQ(second.Manager().Level()->LevelNumber(), 1);
        if (c.keys > 0) {
            EXPECT_EQ(second.game.ChestRewards()->Indexes(), room) << "the same room";
            EXPECT_TRUE(second.game.ChestRewards()->Awards()[4].Claimed()) << "the opened chest stays open";
            EXPECT_EQ(CurrencyKeys::Instance()->Currency(), c.keys - 1);
            second.Step(30);
            EXPECT_EQ(second.OpenChests().size(), static_cast<std::size_t>(c.keys - 1));
        }
        ASSERT_TRUE(second.PressUntil("TapToBeginPhase", {"ChestNo", "ChestNext", "ProgressNo"}));
        EXPECT_EQ(second.Manager().Level()->LevelNumber(), c.levelAfter);
    }
}

TEST(GameScene, StoredPhaseIndexDecidesWhereTheNextStartBegins) {
    struct Case {
        int index;
        int keys;
        int claimed;       // the progress screen's stored claim flag
        const char* first; // the phase current after the first frame
        int level;         // the level number then
    };
    const Case cases[] = {
        {GameScene::Report, 0, 0, "ReportPhase", 1},
        {GameScene::Rewards, 2, 0, "RewardsPhase", 1},
        {GameScene::Rewards, 0, 0, "LevelBuilderPhase", 2}, // nothing to open: the next level
        {GameScene::Progress, 0, 0, "ProgressPhase", 1},
        {GameScene::Progress, 0, 1, "LevelBuilderPhase", 2}, // claimed: the next level
        {GameScene::Main, 0, 0, "LevelBuilderPhase", 1},     // closed mid-ride: the level again
        {GameScene::Victory, 5, 0, "LevelBuilderPhase", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " claimed " << c.claimed);
        Engine::MemorySettings settings;
        settings.SetInt(LevelSequence::PHASE_INDEX_NAME, c.index);
        settings.SetInt(CurrencyKeys::PERSISTENCE_PATH, c.keys);
        settings.SetInt(UI_ProgressPhase::HAS_CLAIMED_PROGRESS_PHASE_NAME, c.claimed);
        Game game(settings);
        game.Step();
        EXPECT_EQ(game.Current(), c.first);
        EXPECT_EQ(game.Manager().Level()->LevelNumber(), c.level);
        if (c.claimed == 1) {
            EXPECT_EQ(settings.GetInt(UI_ProgressPhase::HAS_CLAIMED_PROGRESS_PHASE_NAME, -1), 1)
                << "a claimed screen keeps its flag";
        }
    }
}

// A won level's progress screen waits for the player: a claim adds the step to the next unlockable
// and leads on; the double-gems video pays the level's gems once more only when watched to its end.
// A bar the step fills offers the unlock: a video watched to its end unlocks it, a skip resets it;
// a video that fails or is closed early says so and leaves both choices. Either way the progression
// moves on to the next unlockable.
TEST(GameScene, TheProgressScreenFillsClaimsAndDoublesAsThePlayerChooses) {
    struct Case {
        const char* name;
        int stored; // the wolf's progress before the level
        Engine::AdPolicy policy;
        std::vector<std::string_view> presses;
        int progress; // afterwards
        bool unlocked;
        int next;  // the progression index afterwards
        int extra; // gems paid on this screen
    };
    const Case cases[] = {
        {"claim", 40, Engine::AdPolicy::Complete, {"ProgressNo"}, 60, false, 0, 0},
        {"doubled", 40, Engine::AdPolicy::Complete, {"ProgressVideo"}, 60, false, 0, 30},
        {"double failed", 40, Engine::AdPolicy::Fail, {"ProgressVideo", "ProgressNo"}, 60, false, 0, 0},
        {"double closed", 40, Engine::AdPolicy::Close, {"ProgressVideo", "ProgressNo"}, 60, false, 0, 0},
        {"unlocked", 80, Engine::AdPolicy::Complete, {"MonsterUnlockVideo", "ProgressNo"}, 100, true, 1, 0},
        {"skipped", 80, Engine::AdPolicy::Complete, {"MonsterUnlockSkip", "ProgressNo"}, 0, false, 1, 0},
        {"unlock closed",
         80,
         Engine::AdPolicy::Close,
         {"MonsterUnlockVideo", "MonsterUnlockSkip", "ProgressNo"},
         0,
         false,
         1,
         0},
        {"no video",
         80,
         Engine::AdPolicy::Unavailable,
         {"MonsterUnlockVideo", "MonsterUnlockSkip", "ProgressNo"},
         0,
         false,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::MemorySettings settings;
        settings.SetInt("wolf_Progression", c.stored);
        Game game(settings);
        Engine::AdService::Of(game.scene).SetPolicy(c.policy);
        ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
        game.Drag(glm::vec2(540, 960), glm::vec2(540, 1000));
        game.Rider().Victory(false, true);
        Engine::DataStore::Of(game.scene).Value<int>(GameScene::LEVEL_GEMS_KEY).Set(30);
        ASSERT_TRUE(game.StepUntil("ProgressPhase", 180));
        const int gems = CurrencyGems::Instance()->Currency();
        BuiltScreen* screen = game.game.Screens()->Screen("progress");
        ASSERT_NE(screen, nullptr);
        auto* counter = screen->Find("ProgressGemsCount")->GetComponent<UI_Currency<CurrencyGems>>();
        auto* burst = screen->Find("ProgressEarnedGem")->GetComponent<UI_ParticleAttract>();
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(burst, nullptr);
        int counted = -1, lowest = std::numeric_limits<int>::max();
        counter->OnUpdated().Add([&](float shown) {
            counted = static_cast<int>(shown);
            lowest = std::min(lowest, counted);
        });
        // The HUD's counter, in view under the dim, counts alike.
        auto* hud =
            game.game.Screens()->Screen("hud")->Find("GemsCount")->GetComponent<UI_Currency<CurrencyGems>>();
        ASSERT_NE(hud, nullptr);
        int hudCounted = -1;
        hud->OnUpdated().Add([&](float shown) { hudCounted = static_cast<int>(shown); });
        bool first = true;
        for (std::string_view name : c.presses) {
            SCOPED_TRACE(std::string(name));
            if (name == "MonsterUnlockVideo") {
                // The claim says up front whether a video can be shown.
                BuiltScreen* unlock = game.game.Screens()->Screen("monsterUnlock");
                for (int i = 0; i < 600 && !unlock->Root()->ActiveInHierarchy(); ++i)
                    game.Step();
                game.Step(2);
                EXPECT_EQ(unlock->Get<TextLabel>("MonsterUnlockVideoLabel")->Text(),
                          c.policy == Engine::AdPolicy::Unavailable ? "No video right now"
                                                                    : "Claim for a video");
            }
            ASSERT_TRUE(game.PressWhenShown(name)) << "not offered";
            // By the first choice the bar has filled by the step, and its stars up to there shine.
            if (first) {
                const float filled = std::min(c.stored + 20, 100) / 100.0f;
                const float thresholds[] = {0.33f, 0.66f, 1.0f};
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(screen->Find("ProgressStar" + std::to_string(i) + "Lit")->LocalScale().x,
                              filled >= thresholds[i] ? 1.0f : 0.0f)
                        << "star " << i;
                // The card shows the unlockable's own model: a silhouette until the bar is full.
                const auto* model = screen->Find("ProgressModel")->GetComponent<Engine::ModelView>();
                ASSERT_NE(model, nullptr);
                EXPECT_NE(model->Model(), nullptr);
                EXPECT_EQ(model->silhouette, filled < 1.0f);
                EXPECT_FALSE(screen->Find("ProgressSilhouette")->ActiveSelf()) << "no lock in its place";
                first = false;
            }
            // A failed or closed video says so and leaves the screen where it was.
            const bool video = name == "ProgressVideo" || name == "MonsterUnlockVideo";
            if (c.policy != Engine::AdPolicy::Complete && video) {
                game.Step(120);
                EXPECT_EQ(game.Current(), "ProgressPhase");
                const UI_ProgressPhase* progress =
                    game.game.Sequence()->GetState<ProgressPhase>()->UI_Progress();
                if (name == "MonsterUnlockVideo")
                    EXPECT_NE(progress->UnlockScreen()->CurrentNotice(),
                              UI_MonsterUnlockScreen::Notice::None);
                else
                    EXPECT_NE(progress->CurrentNotice(), UI_ProgressPhase::Notice::None);
            }
        }
        ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 600)) << "the claim did not lead on";
        EXPECT_EQ(settings.GetInt("wolf_Progression", -1), c.progress);
        EXPECT_EQ(settings.GetInt("wolf_Unlocked", -1), c.unlocked ? 1 : 0);
        EXPECT_EQ(settings.GetInt("WolfWatchedAd", 0), c.unlocked ? 1 : 0);
        EXPECT_EQ(settings.GetInt(::Game::Meta::PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY, -1), c.next);
        EXPECT_EQ(settings.GetInt(UI_ProgressPhase::HAS_CLAIMED_PROGRESS_PHASE_NAME, -1), 1);
        EXPECT_EQ(CurrencyGems::Instance()->Currency(), gems + c.extra);
        EXPECT_EQ(settings.GetInt(CurrencyGems::PERSISTENCE_PATH, -1), gems + c.extra);
        EXPECT_EQ(game.Manager().Level()->LevelNumber(), 2);
        // Doubled gems burst into the screen's counter, which counts them up as they land.
        if (c.extra > 0) {
            EXPECT_GT(burst->Caught(), 0);
            EXPECT_EQ(counter->Held(), 0);
            EXPECT_EQ(counted, gems + c.extra) << "gems counted equal gems flown";
            EXPECT_EQ(lowest, gems) << "counted up from the balance before";
            EXPECT_EQ(hud->Held(), 0);
            EXPECT_EQ(hudCounted, gems + c.extra);
        }
    }
}

// A won bonus level shows its boss on the unlock screen: for free (only the free claim) while the
// remote switch asks no video, else for a video. Either way the boss is the rider's to keep, and
// the progression still waits for its own next unlockable.
TEST(GameScene, AWonBonusLevelOffersItsBossOnTheUnlockScreen) {
    for (const bool withVideo : {false, true}) {
        SCOPED_TRACE(withVideo ? "for a video" : "free");
        Engine::MemorySettings settings;
        settings.SetInt(LevelManager::CURRENT_LEVEL_INDEX_NAME, 7); // the cove
        Game game(settings);
        RemoteConfig* remote = game.scene.FindObjectOfType<RemoteConfig>();
        ASSERT_NE(remote, nullptr);
        remote->runningInEditor = true;
        remote->overrideUnlockBonusLevelBossWithRv = true;
        remote->unlockBonusLevelBossWithRv = withVideo;
        ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
        ASSERT_TRUE(game.Manager().Level()->IsBonusLevel());
        ASSERT_TRUE(game.PressWhenShown("Play"));
        game.Drag(glm::vec2(540, 960), glm::vec2(540, 1000));
        ASSERT_TRUE(game.StepUntil("MainPhase", 60));
        game.Rider().Victory(false, true);
        ASSERT_TRUE(game.StepUntil("ProgressPhase", 180));
        const UI_MonsterUnlockScreen* unlock =
            game.game.Sequence()->GetState<ProgressPhase>()->UI_Progress()->UnlockScreen();
        ASSERT_NE(unlock, nullptr);
        for (int i = 0; i < 300 && !unlock->IsShowing(); ++i)
            game.Step();
        ASSERT_TRUE(unlock->IsShowing());
        EXPECT_EQ(unlock->Shown()->AssetName(), "kraken");
        game.Step(30); // popped in
        glm::vec2 at(0.0f);
        EXPECT_EQ(Engine::UiCanvas::FindPressPoint(game.scene, "MonsterUnlockFree", at), !withVideo);
        EXPECT_EQ(Engine::UiCanvas::FindPressPoint(game.scene, "MonsterUnlockVideo", at), withVideo);
        ASSERT_TRUE(game.PressWhenShown(withVideo ? "MonsterUnlockVideo" : "MonsterUnlockFree"));
        ASSERT_TRUE(game.PressWhenShown("ProgressNo")) << "the screen goes on to the gems";
        EXPECT_FALSE(unlock->IsShowing());
        EXPECT_EQ(settings.GetInt("kraken_Unlocked", -1), 1);
        EXPECT_EQ(settings.GetInt(::Game::Meta::PlayerSave::NEXT_UNLOCKABLE_CHARACTER_KEY, 0), 0);
    }
}

// The defeat screen: a watched video revives the rider into the ride with full health; a video
// that fails, is closed early or cannot be shown says so, the countdown goes on, and the retry
// begins the level again; once the countdown has run out only the retry is left.
TEST(GameScene, TheDefeatScreenRevivesForAWatchedVideoAndOtherwiseRetries) {
    struct Case {
        const char* name;
        Engine::AdPolicy policy;
        bool press; // the revive is pressed (else the countdown runs out)
        bool revived;
    };
    const Case cases[] = {
        {"watched", Engine::AdPolicy::Complete, true, true},
        {"failed", Engine::AdPolicy::Fail, true, false},
        {"closed", Engine::AdPolicy::Close, true, false},
        {"no video", Engine::AdPolicy::Unavailable, true, false},
        {"expired", Engine::AdPolicy::Complete, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::MemorySettings settings;
        Game game(settings);
        Engine::AdService::Of(game.scene).SetPolicy(c.policy);
        ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
        game.Drag(glm::vec2(540, 960), glm::vec2(540, 1000));
        game.Rider().Die();
        ASSERT_TRUE(game.StepUntil("DefeatPhase", 60));
        const UI_Defeat& screen = *game.scene.FindObjectOfType<UI_Defeat>();
        if (c.press) {
            ASSERT_TRUE(game.PressWhenShown("Revive"));
            if (c.revived) {
                ASSERT_TRUE(game.StepUntil("MainPhase", 600)) << "the video did not revive";
                EXPECT_EQ(game.Rider().GetHealth()->Current(), game.Rider().GetHealth()->DefaultHealth());
                EXPECT_EQ(game.Manager().Level()->LevelNumber(), 1);
                continue;
            }
            game.Step(120);
            EXPECT_EQ(game.Current(), "DefeatPhase");
            EXPECT_NE(screen.CurrentNotice(), UI_Defeat::Notice::None)
                << "the screen says what the video did";
            EXPECT_TRUE(screen.Offered()) << "the countdown goes on";
        } else {
            // The number pops with each second; when the time is up the revive shrinks away.
            const BuiltScreen* defeat = game.game.Screens()->Screen("defeat");
            const Engine::SceneObject* number = defeat->Find("DefeatCountdownNumber");
            const Engine::SceneObject* revive = defeat->Find("Revive");
            float largest = 0.0f;
            for (int i = 0; i < 11 * 60 && screen.Offered(); ++i) {
                game.Step();
                largest = std::max(largest, number->LocalScale().x);
            }
            EXPECT_GT(largest, 1.1f) << "the number pulses";
            EXPECT_FALSE(screen.Offered());
            game.Step(6);
            EXPECT_TRUE(revive->ActiveSelf());
            EXPECT_LT(revive->LocalScale().x, 1.0f) << "shrinking, not gone at once";
            game.Step(30);
            EXPECT_FALSE(revive->ActiveSelf());
            EXPECT_EQ(revive->LocalScale().x, 1.0f) << "whole again for the next showing";
            glm::vec2 at(0.0f);
            EXPECT_FALSE(Engine::UiCanvas::FindPressPoint(game.scene, "Revive", at)) << "the offer is gone";
        }
        ASSERT_TRUE(game.PressWhenShown("Retry"));
        ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 240)) << "the retry did not begin again";
        EXPECT_EQ(game.Manager().Level()->LevelNumber(), 1);
    }
}

// A game closed on the report comes back to it: "LEVEL n Completed", then the chest room with three
// keys or more (the stored room, not a new one), else the next level.
TEST(GameScene, TheResumedReportLeadsToTheChestRoomWithThreeKeysElseToTheNextLevel) {
    struct Case {
        int keys;
        const char* pressed;
        const char* next;
    };
    const Case cases[] = {{1, "ReportNext", "TapToBeginPhase"}, {4, "ReportChest", "RewardsPhase"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Engine::MemorySettings settings;
        settings.SetInt(LevelSequence::PHASE_INDEX_NAME, GameScene::Report);
        settings.SetInt(CurrencyKeys::PERSISTENCE_PATH, c.keys);
        settings.SetInt("RewardIndex0", 5);
        settings.SetInt("RewardIndex5", 0);
        Game game(settings);
        game.Step();
        ASSERT_EQ(game.Current(), "ReportPhase");
        game.Step(60);
        const BuiltScreen* report = game.game.Screens()->Screen("report");
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Find("ReportLabel")->GetComponent<TextLabel>()->Text(), "LEVEL 1 Completed");
        EXPECT_EQ(report->Find("ReportChest")->ActiveSelf(), c.keys >= 3);
        EXPECT_EQ(report->Find("ReportNext")->ActiveSelf(), c.keys < 3);
        ASSERT_TRUE(game.Press(c.pressed));
        ASSERT_TRUE(game.StepUntil(c.next, 240));
        if (c.keys >= 3) {
            EXPECT_EQ(game.game.ChestRewards()->Indexes()[0], 5) << "the stored room";
        }
    }
}

// The screen that leads into the chest room opens the stored room when pressed.
TEST(GameScene, TheWayIntoTheChestRoomOpensTheStoredRoom) {
    Engine::MemorySettings settings;
    settings.SetInt(CurrencyKeys::PERSISTENCE_PATH, 3);
    Game game(settings);
    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    const std::vector<int> room = game.game.ChestRewards()->Indexes();
    game.Sequence().SetState<GoToChestRoomPhase>();
    game.Step(30);
    EXPECT_TRUE(game.game.Screens()->Screen("goToChestRoom")->Root()->ActiveSelf());
    ASSERT_TRUE(game.Press("GoToChestRoomNext"));
    EXPECT_EQ(game.Current(), "RewardsPhase");
    EXPECT_EQ(game.game.ChestRewards()->Indexes(), room) << "no new room on this way";
    EXPECT_FALSE(game.game.Screens()->Screen("goToChestRoom")->Root()->ActiveSelf());
}

// Every gem the autoplay picks up on the first level's ride flies to the HUD's gem counter.
// A level won without a duel (as the tap road's finale wins it) shows the gems its ride collected
// on the progress screen, not the count the previous level left, which "x2 gems" would pay again.
TEST(GameScene, ALevelWonWithoutADuelShowsItsOwnGems) {
    Engine::MemorySettings settings;
    Game game(settings);
    Engine::DataStore& data = Engine::DataStore::Of(game.scene);
    data.Value<int>(GameScene::LEVEL_GEMS_KEY).Set(77); // what an earlier level's duel counted
    ASSERT_TRUE(game.StepUntil("TapToBeginPhase", 20));
    EXPECT_EQ(data.Value<int>(GameScene::LEVEL_GEMS_KEY).Get(), 0) << "a new level starts from none";
    const glm::vec2 centre(540, 960);
    game.Drag(centre, centre + glm::vec2(0, 40));
    ASSERT_EQ(game.Current(), "MainPhase");
    AutoplayBot bot;
    for (int i = 0; i < 600; ++i) {
        bot.BeforeFrame(game.scene, kStep);
        game.Step();
    }
    const int collected = data.Value<int>(LevelBossPhase::COLLECTED_GEMS_IN_LEVEL).Get();
    EXPECT_GT(collected, 0);
    game.Rider().Victory(false, true);
    ASSERT_TRUE(game.StepUntil("ProgressPhase", 400));
    EXPECT_EQ(data.Value<int>(GameScene::LEVEL_GEMS_KEY).Get(), collected);
}

TEST(GameScene, GemsFlownEqualGemsPickedUpOnTheRide) {
    Engine::MemorySettings settings;
    Game game(settings);
    AutoplayBot bot;
    for (int i = 0; i < 900 && game.Current() != "LevelBossPhase"; ++i) {
        bot.BeforeFrame(game.scene, kStep);
        game.Step();
    }
    game.Step(60); // the last flights land
    std::vector<PickableGem*> gems;
    game.scene.FindObjectsOfType(gems, true);
    const auto picked =
        std::count_if(gems.begin(), gems.end(), [](const PickableGem* g) { return g->PickedUp(); });
    const UI_Collector& collector = *UI_Collector::Instance();
    EXPECT_GT(picked, 0);
    EXPECT_EQ(collector.Sent(UI_Collector::Kind::Gem), picked);
    EXPECT_EQ(collector.Arrived(UI_Collector::Kind::Gem), picked);
}

} // namespace
} // namespace Morvane
