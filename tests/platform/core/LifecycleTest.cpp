/*
 * Drives a Scene through starts, steps, activation changes and destruction, and compares the exact
 * sequence of hooks its components receive. Each Recorder appends to one vector owned by the
 * fixture, so the order across objects shows up as the order of the strings. Tests build objects,
 * clear the log once the setup hooks are out of the way, act, then compare the whole vector, so an
 * extra or missing hook fails as surely as a misplaced one. The last two tests leave the log alone
 * and check type lookup and world transforms instead.
 */
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes every hook it receives, as "name:hook", into a shared log.
class Recorder : public Component {
public:
    // The log is kept by reference, so it has to outlive the component, including the hooks sent
    // during scene teardown.
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnStart() override { Note("start"); }
    // The note is written before the callback runs, so whatever the callback sets off appears
    // after this component's own "update".
    void OnUpdate() override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroyed() override { Note("destroyed"); }
    std::function<void(Recorder&)> onUpdate;

private:
    void Note(const char* hook) { _log.push_back(_name + ":" + hook); }
    std::vector<std::string>& _log;
    std::string _name;
};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> log; // before the scene: its teardown still reports hooks
    Scene scene;
    // Hands back the component itself so a test can set its callback, disable it or destroy it.
    Recorder& Add(SceneObject& o, const std::string& name) { return o.AddComponent<Recorder>(log, name); }
};

} // namespace

// Hooks go out in phases across the whole scene, not object by object: both components are created
// before either is enabled, and so on through start, update and late. Within a phase the parent's
// component comes before the child's.
TEST_F(LifecycleTest, SceneStartCreatesAndEnablesEverythingBeforeAnyTick) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B", &a);
    Add(a, "a");
    Add(b, "b");
    EXPECT_TRUE(log.empty()) << "nothing runs before the scene starts";
    scene.Start();
    scene.Step(0.1f);
    const std::vector<std::string> expected = {"a:created", "b:created", "a:enabled", "b:enabled", "a:start",
                                               "b:start",   "a:update",  "b:update",  "a:late",    "b:late"};
    EXPECT_EQ(log, expected);
}

// There is no scene.Start() here: the first Step starts the scene itself, which is why "a:created"
// and "a:enabled" are still expected.
TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsBeforeItsFirstTickOnTheNextFrame) {
    SceneObject& a = scene.CreateObject("A");
    Recorder& spawner = Add(a, "a");
    spawner.onUpdate = [&](Recorder& self) {
        // Adding to an active object in a running scene sends created and enabled at once, in the
        // middle of the update pass, so both land between "a:update" and "a:late". Start waits for
        // the next frame, where it precedes that frame's updates.
        Add(scene.CreateObject("N"), "n");
        self.onUpdate = nullptr;
    };
    scene.Step(0.1f);
    scene.Step(0.1f);
    const std::vector<std::string> expected = {"a:created", "a:enabled", "a:start", "a:update",
                                               "n:created", "n:enabled", "a:late",  "n:start",
                                               "a:update",  "n:update",  "a:late",  "n:late"};
    // The new component gets no late tick in the frame it was made: it has not started yet.
    EXPECT_EQ(log, expected);
}

// Creation is tied to the first time an object becomes active, not to when it is built or when the
// scene starts.
TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    Template recipe("Thing", [&](SceneObject& root) {
        Add(root, "root");
        Add(scene.CreateObject("child", &root), "child");
    });
    scene.Start();
    // The last argument makes the copy inactive, so building it in a started scene sends no hooks
    // at all.
    SceneObject& made = scene.Instantiate(recipe, nullptr, false);
    EXPECT_TRUE(log.empty());
    scene.Step(0.1f);
    EXPECT_TRUE(log.empty()) << "inactive objects do not tick";
    // The whole subtree is created before anything in it is enabled, the same phasing as at scene
    // start, so an enabled hook can count on its children having been created.
    made.SetActive(true);
    const std::vector<std::string> expected = {"root:created", "child:created", "root:enabled",
                                               "child:enabled"};
    EXPECT_EQ(log, expected);
    log.clear();
    made.SetActive(false);
    made.SetActive(true);
    const std::vector<std::string> again = {"root:disabled", "child:disabled", "root:enabled",
                                            "child:enabled"};
    EXPECT_EQ(log, again) << "creation happens once";
}

TEST_F(LifecycleTest, ActivationCascadesThroughChildrenButRespectsTheirOwnFlags) {
    SceneObject& root = scene.CreateObject("root");
    SceneObject& on = scene.CreateObject("on", &root);
    SceneObject& off = scene.CreateObject("off", &root);
    SceneObject& grand = scene.CreateObject("grand", &on);
    Add(on, "on");
    Add(off, "off");
    Add(grand, "grand");
    // Switched off before the scene starts, so its component misses creation as well as enabling.
    // That is why turning it on at the end logs "off:created" and not just "off:enabled".
    off.SetActive(false);
    scene.Start();
    log.clear();

    root.SetActive(false);
    // The object's own flag and its state in the hierarchy are separate: "grand" keeps its flag
    // while an ancestor is off, and that flag lets it come back when the root does.
    EXPECT_FALSE(grand.ActiveInHierarchy());
    EXPECT_TRUE(grand.ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"on:disabled", "grand:disabled"}));
    log.clear();
    root.SetActive(true);
    // "off" is absent because its own flag is still false, whatever its parent does.
    EXPECT_EQ(log, (std::vector<std::string>{"on:enabled", "grand:enabled"}));
    EXPECT_FALSE(off.ActiveInHierarchy());
    log.clear();
    off.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"off:created", "off:enabled"}));
}

TEST_F(LifecycleTest, DestroyDuringIterationIsDeferredToTheEndOfTheFrame) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    SceneObject& bChild = scene.CreateObject("BC", &b);
    Recorder& killer = Add(a, "a");
    Add(b, "b");
    Add(bChild, "bc");
    // These references do not keep their targets alive; they read as null once the object or
    // component is really destroyed.
    Ref<SceneObject> bRef = &b;
    Ref<Component> childRef = bChild.GetComponent<Recorder>();
    killer.onUpdate = [&](Recorder& self) {
        // Runs from A's update, before B has ticked in this frame, so the expected "b:update" and
        // "b:late" show that Destroy only marks the object.
        scene.Destroy(b);
        self.onUpdate = nullptr;
    };
    scene.Start();
    // Drops the created and enabled hooks that Start sent. The start hooks are still to come,
    // since they belong to the first step.
    log.clear();
    scene.Step(0.1f);
    // b still ticks in the frame it was destroyed in; then it is disabled and destroyed, children too.
    const std::vector<std::string> expected = {
        "a:start", "b:start", "bc:start",   "a:update",    "b:update",    "bc:update",   "a:late",
        "b:late",  "bc:late", "b:disabled", "bc:disabled", "b:destroyed", "bc:destroyed"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(childRef);
    // Destroying B took its child with it, leaving A alone.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& a = scene.CreateObject("A");
    Recorder& r = Add(a, "a");
    scene.Start();
    Ref<Recorder> ref = &r;
    // Called between frames, the request is still held until the next Step finishes.
    scene.Destroy(r);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    scene.Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "a:destroyed");
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrTicked) {
    SceneObject& a = scene.CreateObject("A");
    Recorder& r = Add(a, "a");
    r.SetEnabled(false);
    // A disabled component on an active object is still created; only enabling, start and the
    // ticks are withheld.
    scene.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:created"}));
    // Enabling sends "a:enabled" straight away, while start waits for the next step and comes just
    // before the first update.
    r.SetEnabled(true);
    scene.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:created", "a:enabled", "a:start", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, FindsComponentsByTypeInSceneChildrenAndParents) {
    struct Marker : Component {};
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root);
    SceneObject& leaf = scene.CreateObject("leaf", &mid);
    Marker& m = mid.AddComponent<Marker>();
    scene.Start();
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &m);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &m);
    // The path is relative to the object searched from, so it begins with a child's name and
    // leaves out "root".
    EXPECT_EQ(root.Find("mid/leaf"), &leaf);
    // Searches skip inactive objects by default; passing true brings them back in.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
}

TEST_F(LifecycleTest, WorldTransformFollowsParents) {
    SceneObject& parent = scene.CreateObject("p");
    SceneObject& child = scene.CreateObject("c", &parent);
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    child.SetLocalPosition({0, 0, 1});
    // A quarter turn about +Y takes +Z to +X, so the child's local (0, 0, 1) becomes (1, 0, 0),
    // and adding the parent's (10, 0, 0) gives (11, 0, 0).
    const glm::vec3 world = child.Position();
    EXPECT_NEAR(world.x, 11.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);
    // With true the world position is held and the local one recomputed; otherwise the child would
    // jump to its local (0, 0, 1).
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.Position().x, 11.0f, 1e-5f);
    child.SetPosition({1, 2, 3});
    // The way back has to undo the parent's turn as well as its offset: world (1, 2, 3) is (-9, 2,
    // 3) from the parent, which in its turned frame is local (-3, 2, -9).
    child.SetParent(&parent, true);
    EXPECT_NEAR(glm::distance(child.Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}
