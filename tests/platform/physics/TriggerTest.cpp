/*
 * Checks which trigger enter and exit calls each side of an overlapping pair receives, how often
 * and in which frame. A recorder on both objects appends to one log shared through the fixture,
 * and the tests count or look up entries in it after stepping the scene. The cases cover passing
 * through, destroying an object from inside a call, leaving the world by other means, long rest
 * and an enter cancelled before delivery. Tests that loop over cases clear the log and destroy
 * their objects between rounds, since counts and overlaps would otherwise carry over.
 */
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/MemorySettings.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using namespace Engine;

// One call as heard by self about other. Names are stored as strings, so an entry can still be
// read after either object is destroyed; the frame number lets tests compare when calls came.
struct Heard {
    std::string self;
    bool enter;
    std::string other;
    std::int64_t frame;
};

// Writes every trigger call its object receives into a shared log.
struct Recorder : Component {
    // Points to the fixture's log, which the recorder does not own.
    std::vector<Heard>* log = nullptr;
    std::function<void(Recorder&, Collider&)> onEnter;

    explicit Recorder(std::vector<Heard>& events) : log(&events) {}
    void OnTriggerEnter(Collider& other) override {
        log->push_back({Object().Name(), true, other.Object().Name(), GetTime().FrameCount()});
        // The entry is written before the hook runs, so a hook that destroys or hides an object
        // can't lose the call that started it.
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back({Object().Name(), false, other.Object().Name(), GetTime().FrameCount()});
    }
};

enum class Body { None, Kinematic };

class TriggerTest : public ::testing::Test {
protected:
    TriggerTest() { scene.SetSettings(&settings); }

    // A unit box at the origin unless the test moves it, without a body. Other tests reuse it
    // under new names wherever they need a recording volume.
    SceneObject& Gate(bool trigger) {
        SceneObject& gate = scene.CreateObject("gate");
        gate.AddComponent<Collider>(ColliderShape::Box({1, 1, 1}), trigger);
        gate.AddComponent<Recorder>(log);
        return gate;
    }
    SceneObject& Mover(bool trigger, Body body, const glm::vec3& at) {
        SceneObject& mover = scene.CreateObject("mover");
        mover.SetPosition(at);
        mover.AddComponent<Collider>(ColliderShape::Sphere(0.25f), trigger);
        // With Body::None the mover is just a collider whose object gets moved, which must still
        // produce trigger calls.
        if (body == Body::Kinematic) mover.AddComponent<Rigidbody>().SetKinematic(true);
        mover.AddComponent<Recorder>(log);
        return mover;
    }
    int Count(const std::string& self, bool enter, const std::string& other) const {
        int n = 0;
        for (const Heard& e : log)
            n += e.self == self && e.enter == enter && e.other == other;
        return n;
    }
    // Returns the first matching entry or nullptr. The pointer leads into the log, so it is good
    // only until the log next grows or is cleared.
    const Heard* Find(const std::string& self, bool enter) const {
        for (const Heard& e : log)
            if (e.self == self && e.enter == enter) return &e;
        return nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(1.0f / 60.0f);
    }

    Scene scene;
    MemorySettings settings;
    std::vector<Heard> log;
};

struct PassCase {
    const char* name;
    bool gateIsTrigger;
    bool moverIsTrigger;
    Body body;
};

TEST_F(TriggerTest, PassingThroughGivesOneEnterThenOneExitOnBothSides) {
    const PassCase cases[] = {
        {"trigger gate, kinematic mover", true, false, Body::Kinematic},
        {"solid gate, trigger on the kinematic mover", false, true, Body::Kinematic},
        {"two triggers", true, true, Body::Kinematic},
        {"a collider moved without any body", true, false, Body::None},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject& gate = Gate(c.gateIsTrigger);
        SceneObject& mover = Mover(c.moverIsTrigger, c.body, {-3.02f, 0, 0});
        scene.Start();
        // 5 cm per frame, never exactly touching: inside from x = -0.72 to x = 0.73.
        for (int i = 0; i < 120; ++i) {
            // The shapes overlap while the mover is within 0.5 + 0.25 = 0.75 of the gate. Step i =
            // 46 puts it at -0.72, the first position inside, and i = 76 at 0.78, the first one
            // outside, hence the 30 frames expected below.
            mover.SetPosition({-3.02f + 0.05f * static_cast<float>(i), 0, 0});
            scene.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(Count("gate", true, "mover"), 1);
        EXPECT_EQ(Count("mover", true, "gate"), 1);
        EXPECT_EQ(Count("gate", false, "mover"), 1);
        EXPECT_EQ(Count("mover", false, "gate"), 1);
        ASSERT_NE(Find("mover", true), nullptr);
        ASSERT_NE(Find("mover", false), nullptr);
        // Heard entering at x = -0.72 and leaving at x = 0.78, not a frame later.
        EXPECT_EQ(Find("mover", false)->frame - Find("mover", true)->frame, 30);
        // The next case builds its gate in the same place, so this pair must be gone first or the
        // two gates would overlap.
        scene.Destroy(gate);
        scene.Destroy(mover);
        Frames(1);
    }
}

TEST_F(TriggerTest, DestroyingEitherSideInsideTheEnterCallIsSafe) {
    for (const bool destroySelf : {true, false}) {
        SCOPED_TRACE(destroySelf ? "the gate destroys itself" : "the gate destroys the mover");
        log.clear();
        SceneObject& gate = Gate(true);
        // Placed at the gate's centre, so the pair already overlaps at the first step.
        SceneObject& mover = Mover(false, Body::Kinematic, {0, 0, 0});
        // The hook sits on the gate alone and runs inside its enter call, while the same pair's
        // call to the mover may still be due.
        gate.GetComponent<Recorder>()->onEnter = [&, destroySelf](Recorder& self, Collider& other) {
            scene.Destroy(destroySelf ? self.Object() : other.Object());
        };
        const std::size_t objects = scene.ObjectCount();
        Frames(3);
        EXPECT_EQ(scene.ObjectCount(), objects - 1);
        const std::string survivor = destroySelf ? "mover" : "gate";
        const std::string gone = destroySelf ? "gate" : "mover";
        // The survivor hears the exit at the end of that frame, from a collider still alive.
        EXPECT_EQ(Count(survivor, true, gone), 1);
        ASSERT_EQ(Count(survivor, false, gone), 1);
        // Equal frame numbers show that the exit did not wait for the next step.
        EXPECT_EQ(Find(survivor, false)->frame, Find(survivor, true)->frame);
        EXPECT_EQ(Count(gone, false, survivor), 0);
        // If the gate destroys the mover, the mover's own enter may or may not have come first, so
        // zero or one is accepted. An exit is never expected on the destroyed side.
        EXPECT_LE(Count(gone, true, survivor), 1);
        // Only the survivor is destroyed here; the other reference belongs to an object that is
        // already gone.
        scene.Destroy(destroySelf ? mover : gate);
        Frames(1);
    }
}

struct LeaveCase {
    const char* name;
    std::function<void(Scene&, SceneObject& gate, SceneObject& mover)> leave;
    std::function<void(Scene&, SceneObject& gate, SceneObject& mover)> comeBack; // empty: none
    // Whether each side should hear the exit after leave has run; the enters are checked
    // separately.
    bool gateHears;
    bool moverHears;
};

TEST_F(TriggerTest, LeavingTheWorldWhileOverlappingReportsTheExit) {
    // An object that is deactivated or destroyed hears no exit itself, while its partner does.
    // Disabling only the collider leaves the object active, so both sides hear it.
    const LeaveCase cases[] = {
        {"deactivating the trigger's object",
         [](Scene&, SceneObject& g, SceneObject&) { g.SetActive(false); },
         [](Scene&, SceneObject& g, SceneObject&) { g.SetActive(true); }, false, true},
        {"disabling the trigger collider",
         [](Scene&, SceneObject& g, SceneObject&) { g.GetComponent<Collider>()->SetEnabled(false); },
         [](Scene&, SceneObject& g, SceneObject&) { g.GetComponent<Collider>()->SetEnabled(true); }, true,
         true},
        {"deactivating the other object", [](Scene&, SceneObject&, SceneObject& m) { m.SetActive(false); },
         [](Scene&, SceneObject&, SceneObject& m) { m.SetActive(true); }, true, false},
        // The collider stays, now without a body, and still overlaps: nothing to report.
        {"disabling the other's body",
         [](Scene&, SceneObject&, SceneObject& m) { m.GetComponent<Rigidbody>()->SetEnabled(false); },
         {},
         false,
         false},
        {"destroying the trigger's object",
         [](Scene& s, SceneObject& g, SceneObject&) { s.Destroy(g); },
         {},
         false,
         true},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject& gate = Gate(true);
        SceneObject& mover = Mover(false, Body::Kinematic, {0.2f, 0, 0});
        Frames(2);
        ASSERT_EQ(Count("gate", true, "mover"), 1);
        ASSERT_EQ(Count("mover", true, "gate"), 1);

        c.leave(scene, gate, mover);
        Frames(3);
        EXPECT_EQ(Count("gate", false, "mover"), c.gateHears ? 1 : 0);
        EXPECT_EQ(Count("mover", false, "gate"), c.moverHears ? 1 : 0);
        // Still the first enter: neither leaving nor losing the body may start a second one.
        EXPECT_EQ(Count("gate", true, "mover"), 1);

        // An empty std::function converts to false, so rows without a way back skip this part.
        if (c.comeBack) {
            c.comeBack(scene, gate, mover);
            Frames(2);
            // The log was not cleared after the first meeting, so 2 means one fresh enter on the
            // return.
            EXPECT_EQ(Count("gate", true, "mover"), 2);
            EXPECT_EQ(Count("mover", true, "gate"), 2);
        }
        // In the excluded case the gate no longer exists and its reference must not be used.
        // Wrapping the name in std::string makes this compare text rather than pointers.
        if (std::string(c.name) != "destroying the trigger's object") scene.Destroy(gate);
        scene.Destroy(mover);
        Frames(1);
    }
}

TEST_F(TriggerTest, VolumesThatNeverMoveMeetOnceAndStayMet) {
    // A magnet volume over resting pickables: no bodies, nothing moves.
    SceneObject& magnet = Gate(true);
    magnet.SetName("magnet");
    magnet.GetComponent<Collider>()->SetShape(ColliderShape::Sphere(3.0f));
    // The gems are 1 wide and 2 apart, so they don't touch one another, and all three lie within
    // the magnet's radius of 3.
    for (const float x : {-2.0f, 0.0f, 2.0f}) {
        SceneObject& gem = Gate(true);
        gem.SetName("gem");
        gem.SetPosition({x, 0, 0});
    }
    SceneObject& far = Gate(true);
    far.SetName("far");
    far.SetPosition({10, 0, 0});
    Frames(90);
    EXPECT_EQ(Count("magnet", true, "gem"), 3);
    EXPECT_EQ(Count("gem", true, "magnet"), 3);
    EXPECT_EQ(Count("magnet", false, "gem"), 0);
    EXPECT_EQ(Count("magnet", true, "far"), 0);
    // One of them moves off after a long rest: that pair, and only that one, ends.
    far.SetPosition({1, 0, 2});
    Frames(1);
    far.SetPosition({30, 0, 0});
    Frames(1);
    EXPECT_EQ(Count("magnet", true, "far"), 1);
    EXPECT_EQ(Count("magnet", false, "far"), 1);
    EXPECT_EQ(Count("magnet", false, "gem"), 0);
}

TEST_F(TriggerTest, AnEnterWithdrawnBeforeDeliveryGetsNoExit) {
    // Two gates (apart from each other) entered in the same step; the first one heard hides both.
    SceneObject& first = Gate(true);
    first.SetName("first");
    // The gates span -1.1 to -0.1 and 0.1 to 1.1, which leaves a gap of 0.2. The mover's ball
    // reaches 0.25 to each side and so enters both in one step.
    first.SetPosition({-0.6f, 0, 0});
    SceneObject& second = Gate(true);
    second.SetName("second");
    second.SetPosition({0.6f, 0, 0});
    Mover(false, Body::Kinematic, {0, 0, 0});
    // Both gates carry the hook, so the test does not depend on which is heard first. The check
    // for both being active makes the first call do the hiding and any later one do nothing.
    const auto hide = [&](Recorder&, Collider&) {
        if (second.ActiveSelf() && first.ActiveSelf()) {
            first.SetActive(false);
            second.SetActive(false);
        }
    };
    first.GetComponent<Recorder>()->onEnter = hide;
    second.GetComponent<Recorder>()->onEnter = hide;
    Frames(3);
    // Exactly one gate was heard entering before both were hidden; the mover heard each gate
    // it entered leave again, and nothing of the withdrawn one.
    const int enters = Count("mover", true, "first") + Count("mover", true, "second");
    const int exits = Count("mover", false, "first") + Count("mover", false, "second");
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Compared gate by gate, because the totals alone would also accept an enter from one gate
    // paired with an exit from the other.
    EXPECT_EQ(Count("mover", true, "first"), Count("mover", false, "first"));
    EXPECT_EQ(Count("mover", true, "second"), Count("mover", false, "second"));
}

} // namespace
