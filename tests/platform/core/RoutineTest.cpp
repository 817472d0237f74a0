/*
 * Checks when coroutines started on a component run, wait and end, with time supplied by fixed
 * steps. StartRoutine runs a routine up to its first wait; after that it advances only inside
 * Scene::Step. The fixture has one started scene with one object and one Owner, whose log records
 * how far each routine got. Tests step a chosen number of frames and compare the log, or the count
 * of running routines, around the frame where something should happen.
 */
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {
struct Owner : Component {
    std::vector<std::string> log;
    // The text is taken by value so that it lives in the coroutine's frame; a reference to a
    // temporary argument would dangle after the first wait.
    Routine WaitThenNote(float seconds, std::string what) {
        co_await Wait(seconds);
        log.push_back(std::move(what));
    }
    // Awaiting another Routine suspends this one until the inner one has finished.
    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame");
        co_await WaitThenNote(0.25f, "child");
        log.push_back("after child");
    }
};

struct RoutineTest : ::testing::Test {
    Scene scene;
    // Members are initialised in declaration order, so scene, object and owner must stay in this
    // sequence.
    SceneObject& object = scene.CreateObject("owner");
    Owner& owner = object.AddComponent<Owner>();
    RoutineTest() { scene.Start(); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }
};
} // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesAfterTicks) {
    owner.StartRoutine(owner.Steps());
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(owner.log.back(), "frame");
    Frames(2); // 0.2 s of the child's 0.25 s
    EXPECT_EQ(owner.log.back(), "frame");
    // The child's wait began in the first frame, so this is its third step: 0.3 s passes 0.25 s.
    // Child and parent both finish within this one frame.
    Frames(1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "frame", "child", "after child"}));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitLandsOnTheFrameThatReachesTheTime) {
    owner.StartRoutine(owner.WaitThenNote(0.1f, "done"));
    Frames(5, 1.0f / 60.0f);
    EXPECT_TRUE(owner.log.empty());
    // Five steps make about 0.083 s. Six float steps of 1/60 need not add up to exactly 0.1f, yet
    // the sixth must resume the routine.
    Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"done"})) << "0.1 s at 60 fps is six frames";
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    scene.GetTime().SetTimeScale(0.0f);
    owner.StartRoutine(owner.WaitThenNote(0.1f, "scaled"));
    // The owner is a parameter, not a capture: parameters are kept in the coroutine's frame, while
    // captures stay in the lambda object, which is gone when this statement ends.
    owner.StartRoutine([](Owner& o) -> Routine {
        co_await WaitRealtime(0.1f);
        o.log.push_back("real");
    }(owner));
    Frames(3);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    owner.StartRoutine(owner.WaitThenNote(0.1f, "never"));
    // Deactivation ends the routine for good; reactivating at once does not restore it.
    object.SetActive(false);
    object.SetActive(true);
    Frames(3);
    EXPECT_TRUE(owner.log.empty()) << "a deactivated object's routines do not come back";

    owner.StartRoutine(owner.WaitThenNote(0.1f, "never either"));
    scene.Destroy(object);
    Frames(3);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndWaitUntil) {
    RoutineId id = owner.StartRoutine(owner.WaitThenNote(0.1f, "stopped"));
    owner.StopRoutine(id);
    bool flag = false;
    owner.StartRoutine([](Owner& o, bool& f) -> Routine {
        co_await WaitUntil([&f] { return f; });
        o.log.push_back("until");
    }(owner, flag));
    // A surviving "stopped" routine would have logged by now, so the empty log covers both the
    // stop and the unmet condition.
    Frames(2);
    EXPECT_TRUE(owner.log.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    owner.StartRoutine([](SceneObject& o, Owner& w) -> Routine {
        co_await NextFrame();
        // Stopping a routine from inside itself cannot cut it off mid-run: it carries on to its
        // next co_await, and is not resumed from there.
        o.SetActive(false);
        w.log.push_back("after deactivation");
        co_await NextFrame();
        w.log.push_back("never");
    }(object, owner));
    Frames(3);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"after deactivation"}));
}
