/*
 * Drives a rider along the course and checks its mover: placement, speed recovery, steering,
 * poses, the end of the path and handing the ride to another rider. A RideTicks component runs the
 * chosen parts of the ride each frame, while the input helpers feed one touch or mouse event and
 * step the scene so that it is read. Most expected numbers rest on a straight path of 40 units
 * along +Z, a full speed of 5 units per second and side limits of -2 and 2. Tests that need
 * another path or a level build the course themselves and place the rider after the scene has
 * started.
 */
#include "CourseFixture.h"
#include "combat/MonsterEncounter.h"
#include "flow/Level.h"
#include "level/LevelPrefab.h"
#include "level/Road.h"
#include "level/TapRoads.h"

#include <cmath>
#include <optional>

namespace MovementTesting {
namespace {

class MoverTest : public CourseFixture {
protected:
    // Counted up by handlers that tests add to a mover's OnInitialized, so a test can tell a full
    // initialisation from a handover.
    int initializedRaises = 0;

    // Needs a placed rider, so it comes after Start or PlaceRider. The returned reference lets a
    // test switch parts of the ride on and off between frames. Since it ends by unpausing, a test
    // that wants a paused mover has to pause after this call.
    RideTicks& Ride(bool straight, bool side, bool animate) {
        auto& ticks = rider.object->AddComponent<RideTicks>();
        ticks.straight = straight;
        ticks.side = side;
        ticks.animate = animate;
        rider.mover->Unpause(); // as the riding state does on entry
        return ticks;
    }

    // One frame with the finger on the screen (touch) or the mouse button held, at x.
    void Press(bool useTouch, float x) {
        // The step makes the press a frame of its own, so a following drag is measured from this
        // x.
        if (useTouch)
            Input().FeedTouch(0, Engine::TouchPhase::Began, {x, 500});
        else
            Input().FeedPointerButton(0, true, {x, 500});
        Steps(1);
    }
    void DragTo(bool useTouch, float x) {
        if (useTouch)
            Input().FeedTouch(0, Engine::TouchPhase::Moved, {x, 500});
        else
            Input().FeedPointer({x, 500});
        Steps(1);
    }
    void Lift(bool useTouch, float x) {
        if (useTouch)
            Input().FeedTouch(0, Engine::TouchPhase::Ended, {x, 500});
        else
            Input().FeedPointerButton(0, false, {x, 500});
        // A second frame lets the ended touch leave the input before the next press.
        Steps(2);
    }
};

TEST_F(MoverTest, InitializeStandsOnTheFirstPathPointFacingAlongIt) {
    BuildCourse();
    // A curved path this time, so "facing along" is not just the default orientation.
    const glm::vec3 bend[] = {{0, 0, 0}, {10, 0, 10}, {10, 2, 25}};
    // The points are replaced before the scene starts and before the rider is placed.
    path->SetPoints(bend);
    scene.Start();
    rider = PlaceRider();
    Engine::SceneObject& far = *rider.object;
    // Place, side distance and speed are all set to wrong values first, so the checks below pass
    // only if Initialize overwrites each of them.
    far.SetPosition({30, 5, 30});
    rider.mover->SideDistance = 1.5f;
    rider.mover->CurrentForwardSpeed = 0.1f;
    // The handler is added before Initialize, since the event is raised during that call.
    rider.mover->OnInitialized().Add([this] { ++initializedRaises; });

    rider.mover->Initialize(path, -3.0f, 3.0f);

    const Engine::BezierPath& curve = path->Path();
    ExpectVecNear(rider.object->Position(), curve.GetPoint(0.0f), 1e-5f, "position");
    ExpectVecNear(rider.object->Forward(), curve.GetTangent(0.0f), 1e-5f, "facing");
    EXPECT_EQ(rider.mover->SideDistance, 0.0f);
    EXPECT_EQ(rider.mover->CurrentForwardSpeed, 5.0f);
    EXPECT_EQ(rider.walker->speed, 5.0f);
    EXPECT_EQ(rider.walker->NormalizedTime(), 0.0f);
    EXPECT_EQ(rider.walker->Spline(), path);
    EXPECT_EQ(rider.mover->Min(), -3.0f);
    EXPECT_EQ(rider.mover->Max(), 3.0f);
    EXPECT_EQ(initializedRaises, 1);
}

TEST_F(MoverTest, SlowSetsASpeedAndStraightRecoversWithinTenTicks) {
    struct Case {
        float percentage;
        float afterSlow;
        float afterOneStraight;
    };
    // Slow clamps its argument to 0..1 and uses it as the speed itself, not as a share of 5: 1.7
    // becomes 1.0 and -3 becomes 0. One Straight then adds 0.5, so 0.4 becomes 0.9.
    const Case cases[] = {{0.4f, 0.4f, 0.9f}, {0.0f, 0.0f, 0.5f}, {1.7f, 1.0f, 1.5f}, {-3.0f, 0.0f, 0.5f}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        rider.mover->Slow(c.percentage);
        EXPECT_FLOAT_EQ(rider.mover->CurrentForwardSpeed, c.afterSlow);
        EXPECT_EQ(rider.walker->speed, 5.0f) << "the walker keeps its speed until the next Straight";
        // No RideTicks is attached in this test, so the frame adds no speed and the explicit calls
        // to Straight are the ones counted.
        Steps(1);
        rider.mover->Straight();
        EXPECT_FLOAT_EQ(rider.mover->CurrentForwardSpeed, c.afterOneStraight);
        EXPECT_FLOAT_EQ(rider.walker->speed, c.afterOneStraight);
        // Counting from 1 makes ten ticks in total. From 0 that is exactly 10 * 0.5 = 5, while
        // from 0.4 the sum of 5.4 is capped at 5.
        for (int tick = 1; tick < 10; ++tick)
            rider.mover->Straight();
        EXPECT_FLOAT_EQ(rider.mover->CurrentForwardSpeed, 5.0f);
        rider.mover->Straight();
        EXPECT_FLOAT_EQ(rider.mover->CurrentForwardSpeed, 5.0f) << "and stays there";
    }
}

TEST_F(MoverTest, RidingFollowsTheWalkerWithSmoothing) {
    Start();
    Ride(true, false, false);
    Steps(60);
    // One second at 5 units per second along +Z; the smoothing trails the walker a little.
    ExpectVecNear(rider.walker->GetPosition(), {0, 0, 5}, 0.1f, "walker");
    // The object has to be behind the walker, but by less than 1.5 units; a lag of zero would mean
    // that no smoothing took place.
    const float lag = rider.walker->GetPosition().z - rider.object->Position().z;
    EXPECT_GT(lag, 0.0f);
    EXPECT_LT(lag, 1.5f);
    EXPECT_NEAR(rider.object->Position().x, 0.0f, 1e-4f);
}

TEST_F(MoverTest, SteeringIsClampedBetweenTheLimits) {
    struct Case {
        bool touch;
        float step; // pixels per frame; negative drags left
        float limit;
    };
    // A drag to the left raises SideDistance (toward the rider's left), a drag right lowers it.
    const Case cases[] = {{true, -30, 2.0f}, {true, 30, -2.0f}, {false, -30, 2.0f}, {false, 30, -2.0f}};
    Start();
    Ride(true, true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.touch ? "touch " : "mouse ") << c.step);
        // Each case starts from the centre line, otherwise it would begin at the limit reached by
        // the case before it.
        rider.mover->SideDistance = 0.0f;
        float x = 540;
        Press(c.touch, x);
        float previous = 0.0f;
        // 400 frames of 30 pixels are far more than the limit needs, so the later frames keep
        // pushing against the clamp, and the range is checked on every one.
        for (int frame = 0; frame < 400; ++frame) {
            x += c.step;
            DragTo(c.touch, x);
            const float side = rider.mover->SideDistance;
            ASSERT_GE(side, -2.0f);
            ASSERT_LE(side, 2.0f);
            if (frame == 0) {
                // At this point previous is still 0, so the check says that the side distance left
                // the centre on the very first drag.
                EXPECT_NE(side, previous) << "the first drag frame steers";
            }
            previous = side;
        }
        EXPECT_FLOAT_EQ(rider.mover->SideDistance, c.limit);
        // Ends the press so that the next case, perhaps with the other device, starts a new one.
        Lift(c.touch, x);
    }
    // The last case ended at -2, the rider's right: +X on a path along +Z.
    Steps(60);
    // The extra second lets the smoothed position catch up. SideDistance counts toward the left,
    // so -2 shows up as +2 in x.
    EXPECT_NEAR(rider.object->Position().x - rider.walker->GetPosition().x, 2.0f, 0.05f);
}

TEST_F(MoverTest, TouchSteeringScalesWithGainAndFrameTime) {
    Start();
    Ride(false, true, false);
    rider.mover->IncreaseSideSpeed(1.0f); // touch gain 3
    Press(true, 500);
    DragTo(true, 470); // h = -30 px
    // With a step of 1/60 s this is 30 * 3 / 60 = 1.5, which stays under the limit of 2, so the
    // clamp doesn't hide a wrong gain.
    EXPECT_NEAR(rider.mover->SideDistance, 30.0f * 3.0f * kStep, 1e-5f);
}

TEST_F(MoverTest, PoseValues) {
    struct Case {
        const char* what;
        bool straight;
        bool animate;
        float drag; // pixels on the frame after the press; NaN = no press at all
        bool lift;
        int expected;
    };
    // NaN marks a case without a press, because 0 is already taken for a finger held still. It has
    // to be tested with isnan, as NaN compares unequal even to itself.
    const float none = std::nanf("");
    const Case cases[] = {
        {"riding forward", true, false, none, false, Mover::POSE_FORWARD},
        {"held still, animated", false, true, 0, false, Mover::POSE_STILL},
        {"held still, not animated", false, false, 0, false, -1},
        {"moving left, animated", false, true, -20, false, Mover::POSE_LEFT},
        {"moving right, animated", false, true, 20, false, Mover::POSE_RIGHT},
        {"moving, not animated", false, false, 20, false, -1},
        {"released", false, false, 20, true, Mover::POSE_STILL},
    };
    Start();
    RideTicks& ticks = Ride(false, true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ticks.straight = c.straight;
        ticks.animate = c.animate;
        // -1 stands for no pose written, which is what the two cases that are neither animated nor
        // released expect to find.
        rider.animator->SetInteger(Mover::POSE, -1);
        if (std::isnan(c.drag)) {
            Steps(1);
        } else {
            Press(true, 500);
            // The press frame may have written a pose of its own; clearing it again leaves the
            // drag, or the lift after it, as the source of the value checked. In the released case
            // the drag isn't animated, so the still pose must come from the lift.
            rider.animator->SetInteger(Mover::POSE, -1);
            DragTo(true, 500 + c.drag);
            if (c.lift) Lift(true, 500 + c.drag);
        }
        EXPECT_EQ(rider.Pose(), c.expected);
        // Cases that kept the finger down lift it after the check, so the next press begins a new
        // touch.
        if (!std::isnan(c.drag) && !c.lift) Lift(true, 500 + c.drag);
    }
}

// A level instance of each kind, built as its template would be: maps with one road; an
// encounter on that road makes it legendary, a tap-road finale (and no encounter) a tap level.
class MoverCompletionTest : public MoverTest, public ::testing::WithParamInterface<std::optional<LevelType>> {
protected:
    // The objects that decide the type are in place before Initialize runs, and the closing check
    // confirms that the prefab arrived at the wanted type. The function returns void because the
    // ASSERT macros require it.
    void BuildLevel(LevelType type) {
        Engine::SceneObject& root = scene.CreateObject("Level");
        auto& prefab = root.AddComponent<LevelPrefab>();
        Engine::SceneObject& maps = scene.CreateObject("Maps", &root);
        Engine::SceneObject& road = scene.CreateObject("Road", &maps);
        road.AddComponent<Road>();
        if (type == LevelType::Legendary)
            scene.CreateObject("Encounter", &road).AddComponent<MonsterEncounter>();
        if (type == LevelType::Tap) scene.CreateObject("TapRoads", &root).AddComponent<TapRoads>();
        prefab.SetPath(path);
        prefab.SetMaps(&maps);
        auto level = std::make_shared<Level>();
        level->SetOld(true);
        prefab.Initialize(level);
        ASSERT_EQ(prefab.LevelType(), type);
    }
};

TEST_P(MoverCompletionTest, TheEndOfThePathStartsTheBossExceptOnTapLevels) {
    BuildCourse();
    // An empty parameter leaves the scene without a level, and then no boss is expected either.
    if (GetParam()) BuildLevel(*GetParam());
    scene.Start();
    rider = PlaceRider();
    Ride(true, false, false);
    Steps(60 * 9); // 40 units at 5 per second, and then some
    // Nine seconds at 5 units per second would cover 45 units, so exactly 1 shows that the walker
    // stops at the end of the path instead of running on or starting over.
    EXPECT_EQ(rider.walker->NormalizedTime(), 1.0f);
    const bool boss = GetParam() && *GetParam() != LevelType::Tap;
    // The ride keeps ticking for about a second after the end is reached, so a count of 1 also
    // shows that the boss isn't started again on each frame.
    EXPECT_EQ(rider.character->LevelBossCalls(), boss ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(LevelTypes, MoverCompletionTest,
                         ::testing::Values(std::optional<LevelType>(LevelType::Normal),
                                           std::optional<LevelType>(LevelType::Legendary),
                                           std::optional<LevelType>(LevelType::Tap), std::nullopt),
                         [](const auto& info) {
                             // The empty parameter has to be handled before the switch
                             // dereferences it. Each return builds a std::string so that the
                             // lambda has a single return type.
                             if (!info.param) return std::string("NoLevel");
                             switch (*info.param) {
                             case LevelType::Normal:
                                 return std::string("Normal");
                             case LevelType::Legendary:
                                 return std::string("Legendary");
                             case LevelType::Tap:
                                 return std::string("Tap");
                             }
                             return std::string();
                         });

TEST_F(MoverTest, AReplacementRiderLandsOnTheNearestPathPointOnTheCentreLine) {
    Start();
    Ride(true, false, false);
    rider.mover->SideDistance = 1.8f;
    Steps(90);
    // Rider is copied here so the old rider's parts can still be examined after the roster has
    // moved on to another one.
    const Rider old = rider;
    const glm::vec3 where = old.object->Position();
    ASSERT_GT(where.z, 3.0f);
    ASSERT_LT(where.x, -1.0f) << "steered to its left";

    // The replacement is taken from the pool of the template, and its handler is added before the
    // roster places it, so a raise during Set would be counted.
    Switchable* copy = ObjectPools::Of(scene).Take<Switchable>(*riderTemplate);
    const Rider next = Rider::Of(*copy);
    next.mover->OnInitialized().Add([this] { ++initializedRaises; });
    roster->Set(*copy, where, true, false);

    EXPECT_EQ(roster->Current(), copy);
    EXPECT_FALSE(old.object->ActiveSelf()) << "the old rider went back to its pool";
    // The path and both limits reach the new mover without the initialised event, and the side
    // distance starts again at 0 rather than at 1.8.
    EXPECT_EQ(initializedRaises, 0);
    EXPECT_EQ(next.mover->SideDistance, 0.0f);
    EXPECT_EQ(next.mover->Path(), path);
    EXPECT_EQ(next.mover->Min(), -2.0f);
    EXPECT_EQ(next.mover->Max(), 2.0f);
    // The path is straight and 40 units long, so the normalised time is simply z / 40.
    EXPECT_NEAR(next.walker->NormalizedTime(), where.z / 40.0f, 1e-3f);
    ExpectVecNear(next.object->Position(), {0, 0, where.z}, 1e-2f, "nearest path point");
}

TEST_F(MoverTest, TheSpecialRideTakesOverTheRidersPlace) {
    Start();
    Ride(true, false, false);
    Steps(60);
    const Rider old = rider;
    // Read before the switch, because the old object is inactive afterwards and the new one must
    // appear at this z.
    const float z = old.object->Position().z;
    roster->SetSpecial();
    EXPECT_TRUE(roster->UsingSpecial());
    ASSERT_NE(roster->Current(), old.switchable);
    const Rider special = Rider::Of(*roster->Current());
    EXPECT_FALSE(old.object->ActiveSelf());
    EXPECT_EQ(special.mover->Path(), path);
    ExpectVecNear(special.object->Position(), {0, 0, z}, 1e-2f);
    // The camera and the player's follower must both move over to the special rider; otherwise
    // they would stay with an inactive object.
    EXPECT_EQ(camera->CharacterFollowable(), special.followable);
    EXPECT_EQ(follower->GetCharacter(), special.character);
}

TEST_F(MoverTest, CentreAndVisualTimeUseTheNearestPathPoint) {
    Start();
    ExpectVecNear(rider.mover->GetCenter({3, 7, 10}), {0, 7, 10}, 1e-3f, "keeps the height");
    // The nearest path point is at z = 10 of 40, which gives 0.25; the sideways 3 and the height 7
    // don't count.
    EXPECT_NEAR(rider.mover->GetVisualTime({3, 7, 10}), 0.25f, 1e-3f);
    rider.mover->SetPath(nullptr);
    ExpectVecNear(rider.mover->GetCenter({3, 7, 10}), {3, 7, 10}, 0.0f, "no path");
}

TEST_F(MoverTest, PauseStopsTheWalkerAndDirectionIsFlat) {
    Start();
    Ride(true, false, false);
    rider.mover->Pause();
    Steps(30);
    // RideTicks goes on calling the mover while it is paused, so the time of 0 shows that the
    // pause itself holds the walker.
    EXPECT_EQ(rider.walker->NormalizedTime(), 0.0f);
    rider.mover->Unpause();
    Steps(30);
    EXPECT_GT(rider.walker->NormalizedTime(), 0.0f);
    // The tilt turns forward into about (0, 0.5, 0.87). Dropping the height and normalising gives
    // (0, 0, 1). No frame is stepped in between, so the ride can't replace this rotation.
    rider.object->SetRotation(glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0)));
    ExpectVecNear(rider.mover->GetDirectionXZ(), {0, 0, 1}, 1e-5f);
}

} // namespace
} // namespace MovementTesting
