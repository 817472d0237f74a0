// The autoplay driving a small game scene through its input only: the start screen with its begin
// button, a straight course with the game's own rider, and the boss duel.
#include "app/AutoplayBot.h"
#include "app/RiderRecipe.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/DefaultObstacle.h"
#include "combat/Health.h"
#include "combat/LevelBossPhase.h"
#include "combat/MovementState.h"
#include "combat/PickableGem.h"
#include "combat/Switchable.h"
#include "combat/UILevelBossPhase.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/ObjectPools.h"
#include "flow/States.h"
#include "flow/TapToBeginPhase.h"
#include "flow/TouchInput.h"
#include "flow/UI_Phase.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "movement/FollowableManager.h"
#include "movement/Mover.h"
#include "movement/PlayerFollower.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"
#include "ui/UI_Button.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Morvane {
namespace {

constexpr float kStep = 1.0f / 60.0f;
const glm::vec2 kScreen{1080.0f, 1920.0f};
// The course runs along +Z; the rider's left (positive SideDistance) is -X.
constexpr float kSideX = -1.0f;
constexpr float kLimit = 3.0f;

// One game scene with its autoplay; a case that needs a clean start makes a new one.
class Course {
public:
    Engine::Scene scene;
    Engine::MemorySettings settings;
    std::shared_ptr<const Engine::Template> riderTemplate = RiderRecipe::Default();
    AutoplayBot bot;

    LevelSequence* sequence = nullptr;
    UI_Button* beginButton = nullptr;
    LevelBossPhase* boss = nullptr;
    Switchable* rider = nullptr;

    // The scene as the game lays it out, with the begin button over the screen rectangle given in
    // shares of the screen (the game puts it low in the middle).
    explicit Course(glm::vec2 buttonMin = {0.35f, 0.06f}, glm::vec2 buttonMax = {0.65f, 0.14f}) {
        scene.SetSettings(&settings);
        scene.GetInput().SetScreenSize(kScreen);
        Engine::SceneObject& pathObject = scene.CreateObject("Path");
        auto& path = pathObject.AddComponent<Engine::PathSpline>();
        const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
        path.SetPoints(points);
        TouchInput& touch = scene.CreateObject("TouchInput").AddComponent<TouchInput>();

        Engine::SceneObject& rig = scene.CreateObject("GameCamera");
        DefaultCamera& camera = rig.AddComponent<DefaultCamera>();
        camera.SetCamera(&scene.CreateObject("Lens", &rig).AddComponent<Engine::Camera>());
        Engine::SceneObject& followerObject = scene.CreateObject("PlayerFollower");
        auto& follower = followerObject.AddComponent<PlayerFollower>();
        follower.SetFollowable(&followerObject.AddComponent<Followable>());
        scene.CreateObject("Followables").AddComponent<FollowableManager>().PlayerFollowable = &follower;

        beginButton = &scene.CreateObject("BeginButton")
                           .AddComponent<UI_Button>(buttonMin * kScreen, buttonMax * kScreen);

        // The duel's interface: its two healths, apart from the fighters' hit points.
        Engine::SceneObject& bossScreen = scene.CreateObject("BossScreen");
        UI_Phase& bossUI = bossScreen.AddComponent<UI_Phase>();
        auto& duel = scene.CreateObject("Duel", &bossScreen).AddComponent<UILevelBossPhase>();
        duel.playerHealth = &scene.CreateObject("PlayerHealth", &bossScreen).AddComponent<Health>();
        duel.bossHealth = &scene.CreateObject("BossHealth", &bossScreen).AddComponent<Health>();

        Engine::SceneObject& phases = scene.CreateObject("Phases");
        auto& tapToBegin = scene.CreateObject("TapToBegin", &phases).AddComponent<TapToBeginPhase>();
        tapToBegin.SetTouchInput(&touch);
        tapToBegin.SetButton(beginButton);
        auto& main = scene.CreateObject("Main", &phases).AddComponent<MainPhase>();
        boss = &scene.CreateObject("Boss", &phases).AddComponent<LevelBossPhase>();
        boss->SetPhaseUI(&bossUI);
        boss->SetTouchInput(&touch);
        sequence = &phases.AddComponent<LevelSequence>();
        sequence->SetPhases(
            {Engine::Ref<Phase>(&tapToBegin), Engine::Ref<Phase>(&main), Engine::Ref<Phase>(boss)});

        auto& roster = scene.CreateObject("Characters").AddComponent<Characters>();
        roster.SetCamera(&camera);
        scene.Start();

        rider = ObjectPools::Of(scene).Take<Switchable>(*riderTemplate);
        roster.Set(*rider, glm::vec3(0.0f), false, true);
        rider->Initialize(&path, -kLimit, kLimit);
    }

    Mover& RiderMover() const { return *rider->GetMover(); }
    glm::vec3 RiderPosition() const { return rider->Object().Position(); }
    bool Riding() const {
        const State* state = rider->GetCharacter()->GetStates()->Current();
        return state && typeid(*state) == typeid(MovementState);
    }
    const Phase* Current() const { return sequence->Current(); }

    void Frame() {
        bot.BeforeFrame(scene, kStep);
        scene.Step(kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the ride is on, at most `limit`; false if it never began.
    bool RideOn(int limit = 120) {
        for (int i = 0; i < limit && !Riding(); ++i)
            Frame();
        return Riding();
    }

    // A gem and a rock as the course templates make them: a trigger volume with the thing on it,
    // `lateral` path units to the rider's left at `along` units down the course.
    PickableGem& AddGem(float lateral, float along) {
        Engine::SceneObject& gem = scene.CreateObject("Gem");
        gem.SetPosition({kSideX * lateral, 1.0f, along});
        gem.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.5f), true);
        return gem.AddComponent<PickableGem>();
    }
    DefaultObstacle& AddRock(float lateral, float along) {
        Engine::SceneObject& rock = scene.CreateObject("Rock");
        rock.SetPosition({kSideX * lateral, 0.6f, along});
        rock.AddComponent<Engine::Collider>(Engine::ColliderShape::Box({1.6f, 1.2f, 1.6f}), true);
        return rock.AddComponent<DefaultObstacle>();
    }
};

class AutoplayBotTest : public ::testing::Test {
protected:
    std::unique_ptr<Course> course;

    // A new scene; the last one goes first, so its singletons make way.
    Course& Fresh(glm::vec2 buttonMin = {0.35f, 0.06f}, glm::vec2 buttonMax = {0.65f, 0.14f}) {
        course.reset();
        course = std::make_unique<Course>(buttonMin, buttonMax);
        return *course;
    }
};

// --- the start screen

struct StartCase {
    const char* name;
    glm::vec2 buttonMin;
    glm::vec2 buttonMax;
};

TEST_F(AutoplayBotTest, DragsPastTheBeginButtonToStartTheRideAndKeepsTheFingerDown) {
    const StartCase cases[] = {
        {"button low in the middle, as the game lays it out", {0.35f, 0.06f}, {0.65f, 0.14f}},
        {"button over the middle of the screen", {0.2f, 0.4f}, {0.8f, 0.6f}},
    };
    for (const StartCase& k : cases) {
        SCOPED_TRACE(k.name);
        Course& c = Fresh(k.buttonMin, k.buttonMax);
        c.sequence->SetState<TapToBeginPhase>();

        c.Frame();
        ASSERT_TRUE(c.scene.GetInput().GetKeyDown(Engine::Key::Mouse0)) << "the drag begins with a press";
        EXPECT_FALSE(c.beginButton->Inside()) << "the press lands off the begin button";
        ASSERT_TRUE(c.RideOn());
        EXPECT_EQ(c.Current(), c.sequence->GetState<MainPhase>());
        c.Frames(10);
        EXPECT_EQ(c.bot.CurrentMode(), AutoplayBot::Mode::Steering);
        EXPECT_TRUE(c.scene.GetInput().GetKey(Engine::Key::Mouse0)) << "the finger stays down to steer";
        EXPECT_TRUE(c.Riding());
    }
}

TEST_F(AutoplayBotTest, TriesTheDragAgainWhileTheStartScreenStays) {
    Course& c = Fresh();
    c.sequence->SetState<TapToBeginPhase>();
    // The first drag does not begin the ride (as while an offer covers the screen); a later one
    // must follow without help.
    auto* start = c.sequence->GetState<TapToBeginPhase>();
    start->SetRequiredDistance(1e9f);
    c.Frames(60);
    EXPECT_EQ(c.Current(), start);
    start->SetRequiredDistance(10.0f);
    ASSERT_TRUE(c.RideOn(120));
}

// --- steering

struct Thing {
    bool gem;
    float lateral;
    float along;
};

struct CourseCase {
    const char* name;
    std::vector<Thing> things;
};

TEST_F(AutoplayBotTest, SteersToPickupsAheadAndAroundObstacles) {
    const CourseCase cases[] = {
        {"a gem to the left", {{true, 1.8f, 25.0f}}},
        {"a gem to the right", {{true, -1.8f, 25.0f}}},
        {"a rock on the centre line", {{false, 0.0f, 25.0f}}},
        {"gems left then right", {{true, 2.0f, 25.0f}, {true, -2.0f, 45.0f}}},
        {"a rock in front of a gem in its lane", {{false, 1.5f, 25.0f}, {true, 1.5f, 40.0f}}},
        {"a rock on the centre line, a gem beside it", {{false, 0.0f, 25.0f}, {true, -2.2f, 25.0f}}},
    };
    for (const CourseCase& k : cases) {
        SCOPED_TRACE(k.name);
        Course& c = Fresh();
        std::vector<PickableGem*> gems;
        std::vector<DefaultObstacle*> rocks;
        float end = 0.0f;
        for (const Thing& t : k.things) {
            if (t.gem)
                gems.push_back(&c.AddGem(t.lateral, t.along));
            else
                rocks.push_back(&c.AddRock(t.lateral, t.along));
            end = std::max(end, t.along);
        }
        c.sequence->SetState<TapToBeginPhase>();
        ASSERT_TRUE(c.RideOn());

        // SideDistance as the rider reaches the first thing: on a gem's side and close to it, well
        // off a rock's lane (the rock's half width plus the rider's is 1.4).
        const Thing& first = k.things.front();
        float sideAtFirst = 0.0f;
        for (int i = 0; i < 900 && c.RiderPosition().z < end + 3.0f; ++i) {
            c.Frame();
            if (c.RiderPosition().z < first.along) sideAtFirst = c.RiderMover().SideDistance;
        }
        ASSERT_GE(c.RiderPosition().z, end + 3.0f) << "the rider rides past the course";
        if (first.gem)
            EXPECT_NEAR(sideAtFirst, first.lateral, 0.3f);
        else
            EXPECT_GT(std::abs(sideAtFirst - first.lateral), 1.5f) << "SideDistance " << sideAtFirst;
        for (const PickableGem* gem : gems)
            EXPECT_TRUE(gem->PickedUp()) << "gem at x " << gem->Object().Position().x;
        for (const DefaultObstacle* rock : rocks)
            EXPECT_FALSE(rock->Collided()) << "rock at x " << rock->Object().Position().x;
    }
}

TEST_F(AutoplayBotTest, KeepsItsLaneWithNothingAhead) {
    Course& c = Fresh();
    c.sequence->SetState<TapToBeginPhase>();
    ASSERT_TRUE(c.RideOn());
    c.Frames(120);
    EXPECT_NEAR(c.RiderMover().SideDistance, 0.0f, 1e-3f);
    EXPECT_TRUE(c.Riding());
}

TEST_F(AutoplayBotTest, LiftsTheFingerWhenTheRiderStopsRiding) {
    Course& c = Fresh();
    c.sequence->SetState<TapToBeginPhase>();
    ASSERT_TRUE(c.RideOn());
    ASSERT_TRUE(c.bot.FingerDown());
    c.rider->GetCharacter()->Idle();
    c.Frames(2);
    EXPECT_EQ(c.bot.CurrentMode(), AutoplayBot::Mode::Waiting);
    EXPECT_FALSE(c.scene.GetInput().GetKey(Engine::Key::Mouse0));
}

// --- skill

TEST_F(AutoplayBotTest, SkillRunsFromAFirstTimePlayerToTheFullBot) {
    const AutoplayBot::Skill full = AutoplayBot::Skill::Level(1.0f);
    EXPECT_EQ(full.reactionDelay, AutoplayBot::Skill{}.reactionDelay);
    EXPECT_EQ(full.steeringError, AutoplayBot::Skill{}.steeringError);
    EXPECT_FLOAT_EQ(full.tapRate, AutoplayBot::Skill{}.tapRate);
    const AutoplayBot::Skill first = AutoplayBot::Skill::Level(-3.0f); // clamped to 0
    EXPECT_FLOAT_EQ(first.reactionDelay, 0.5f);
    EXPECT_FLOAT_EQ(first.steeringError, 1.2f);
    EXPECT_FLOAT_EQ(first.tapRate, 2.5f);
}

// A late bot steers for a gem as late as its reaction delay; a loose one steers for where it
// misjudges the gem to be, never further off than its error (and a lane's width); a slow one taps
// at its rate.
TEST_F(AutoplayBotTest, ALessSkilledBotReactsLateSteersLooselyAndTapsSlower) {
    const auto firstMove = [this](const AutoplayBot::Skill& skill) {
        Course& c = Fresh();
        c.bot = AutoplayBot(skill, 3);
        c.AddGem(1.8f, 30.0f);
        c.sequence->SetState<TapToBeginPhase>();
        EXPECT_TRUE(c.RideOn());
        for (int i = 0; i < 300; ++i) {
            c.Frame();
            if (c.RiderMover().SideDistance > 0.3f) return c.scene.GetTime().TimeSinceStart();
        }
        return -1.0;
    };
    AutoplayBot::Skill late;
    late.reactionDelay = 0.5f;
    const double quick = firstMove(AutoplayBot::Skill{});
    const double slow = firstMove(late);
    ASSERT_GT(quick, 0.0);
    EXPECT_NEAR(slow - quick, 0.5, 0.1);

    AutoplayBot::Skill loose;
    loose.steeringError = 1.0f;
    Course& c = Fresh();
    c.bot = AutoplayBot(loose, 3);
    c.AddGem(1.8f, 30.0f);
    c.sequence->SetState<TapToBeginPhase>();
    ASSERT_TRUE(c.RideOn());
    float furthest = 0.0f;
    while (c.RiderPosition().z < 25.0f) {
        c.Frame();
        if (c.RiderPosition().z > 20.0f) furthest = std::max(furthest, std::abs(c.bot.TargetSide() - 1.8f));
    }
    EXPECT_GT(furthest, 0.05f) << "it steers for where it thinks the gem is";
    EXPECT_LE(furthest, 1.0f + 0.25f);

    AutoplayBot::Skill slowTaps;
    slowTaps.tapRate = 2.5f;
    Course& duel = Fresh();
    duel.bot = AutoplayBot(slowTaps, 3);
    duel.sequence->SetState<LevelBossPhase>();
    duel.Frames(3 * 60);
    EXPECT_NEAR(duel.bot.Taps(), 3 * 2.5, 1.0);
}

// --- the boss duel

// Records the frames on which the primary pointer went down.
class TapProbe : public Engine::Component {
public:
    std::vector<long long> frames;
    void OnUpdate() override {
        if (GetInput().GetKeyDown(Engine::Key::Mouse0)) frames.push_back(GetScene().GetTime().FrameCount());
    }
};

TEST_F(AutoplayBotTest, TapsSteadilyInTheDuelSoTheRiderStrikesAsOftenAsItMay) {
    Course& c = Fresh();
    TapProbe& probe = c.scene.CreateObject("Probe").AddComponent<TapProbe>();
    std::vector<double> strikes;
    c.boss->OnAttack().Add(
        [&](bool fromPlayer) {
            if (fromPlayer) strikes.push_back(c.scene.GetTime().TimeSinceStart());
        },
        &probe);
    c.sequence->SetState<LevelBossPhase>();
    const double begun = c.scene.GetTime().TimeSinceStart();
    // Three seconds: short enough that the rider's landing blows have not yet ended the duel.
    c.Frames(3 * 60);

    ASSERT_FALSE(c.boss->HasResolved());
    EXPECT_EQ(c.bot.CurrentMode(), AutoplayBot::Mode::Tapping);
    // 0.18 s apart at 60 frames a second: every 10 or 11 frames.
    ASSERT_GE(probe.frames.size(), 16u);
    for (std::size_t i = 1; i < probe.frames.size(); ++i) {
        const long long gap = probe.frames[i] - probe.frames[i - 1];
        EXPECT_TRUE(gap == 10 || gap == 11) << "tap " << i << " came " << gap << " frames after the last";
    }
    // Two taps a strike, at most one strike a second: the rider strikes about once a second.
    ASSERT_GE(strikes.size(), 3u);
    EXPECT_LT(strikes.front() - begun, 0.5);
    for (std::size_t i = 1; i < strikes.size(); ++i)
        EXPECT_LT(strikes[i] - strikes[i - 1], 1.25) << "strike " << i;
}

} // namespace
} // namespace Morvane
