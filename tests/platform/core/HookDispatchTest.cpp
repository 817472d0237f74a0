#include "platform/core/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Plain : Component {};
struct Ticks : Component {
    void OnUpdate() override {}
};
struct Late : Component {
    void OnLateUpdate() override {}
};
struct TicksByInheritance : Ticks {};
class HiddenTick : public Component {
    void OnUpdate() override {}
};
struct OtherHooksOnly : Component {
    void OnStart() override {}
    void OnEnabled() override {}
};

static_assert(ComponentHooksOf<Plain>() == 0);
static_assert(ComponentHooksOf<OtherHooksOnly>() == 0);
static_assert(ComponentHooksOf<Ticks>() == Component::kUpdateHook);
static_assert(ComponentHooksOf<Late>() == Component::kLateUpdateHook);
static_assert(ComponentHooksOf<TicksByInheritance>() == Component::kUpdateHook);
// An override that cannot be named from outside still counts.
static_assert(ComponentHooksOf<HiddenTick>() & Component::kUpdateHook);

// Logs its per-frame hooks; which of them it has is chosen by the class.
struct Log {
    std::vector<std::string> lines;
};
struct UpdateOnly : Component {
    UpdateOnly(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void OnUpdate() override { log.lines.push_back(name + ":update"); }
    Log& log;
    std::string name;
};
struct LateOnly : Component {
    LateOnly(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void OnLateUpdate() override { log.lines.push_back(name + ":late"); }
    Log& log;
    std::string name;
};
struct Both : UpdateOnly {
    using UpdateOnly::UpdateOnly;
    void OnLateUpdate() override { log.lines.push_back(name + ":late"); }
};

// Only the classes with a hook are visited for it, still in the order the components were added,
// whatever is enabled, disabled, added or destroyed in between.
TEST(HookDispatch, CallsComeInTheOrderAddedAcrossClasses) {
    Log log;
    Scene scene;
    SceneObject& o = scene.CreateObject("o");
    SceneObject& p = scene.CreateObject("p");
    o.AddComponent<Both>(log, "a");
    p.AddComponent<Plain>();
    auto& b = p.AddComponent<UpdateOnly>(log, "b");
    o.AddComponent<LateOnly>(log, "c");
    p.AddComponent<Both>(log, "d");
    scene.Start();
    scene.Step(0.01f);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"a:update", "b:update", "d:update", "a:late", "c:late", "d:late"}));

    log.lines.clear();
    b.SetEnabled(false);
    p.SetActive(false);
    scene.CreateObject("q").AddComponent<UpdateOnly>(log, "e");
    scene.Step(0.01f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a:update", "e:update", "a:late", "c:late"}));

    log.lines.clear();
    p.SetActive(true);
    b.SetEnabled(true);
    scene.Destroy(o);
    scene.Step(0.01f); // a destroyed object still ticks in its last frame
    scene.Step(0.01f);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"a:update", "b:update", "d:update", "e:update", "a:late", "c:late",
                                        "d:late", "b:update", "d:update", "e:update", "d:late"}));
}

// A hook that adds components of its own class while a stretch of that class is being ticked:
// the new ones (enough to move the list's storage) wait for the next frame, the rest of the
// stretch still ticks once.
struct Spawner : Component {
    static inline int ticks = 0;
    bool spawn = false;
    void OnUpdate() override {
        ++ticks;
        if (!spawn) return;
        spawn = false;
        for (int i = 0; i < 600; ++i)
            GetScene().CreateObject("spawned").AddComponent<Spawner>();
    }
};

TEST(HookDispatch, ComponentsAddedDuringAStretchOfTheirClassTickFromTheNextFrame) {
    Scene scene;
    scene.CreateObject("a").AddComponent<Spawner>().spawn = true;
    scene.CreateObject("b").AddComponent<Spawner>();
    scene.Start();
    Spawner::ticks = 0;
    scene.Step(0.01f);
    EXPECT_EQ(Spawner::ticks, 2);
    scene.Step(0.01f);
    EXPECT_EQ(Spawner::ticks, 2 + 602);
}

// The kept active-and-enabled state against what it stands for, after each change that moves it.
TEST(HookDispatch, ActiveStateFollowsEveryChange) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root);
    SceneObject& leaf = scene.CreateObject("leaf", &mid);
    SceneObject& elsewhere = scene.CreateObject("elsewhere");
    auto& r = root.AddComponent<Ticks>();
    auto& m = mid.AddComponent<Ticks>();
    auto& l = leaf.AddComponent<Late>();
    bool destroyed = false;
    const auto check = [&](const char* step) {
        for (const Component* c : {static_cast<Component*>(&r), static_cast<Component*>(&m)})
            EXPECT_EQ(c->IsActiveAndEnabled(), c->Enabled() && c->Object().ActiveInHierarchy()) << step;
        EXPECT_EQ(l.IsActiveAndEnabled(), !destroyed && l.Enabled() && leaf.ActiveInHierarchy()) << step;
    };
    check("made");
    scene.Start();
    check("started");
    root.SetActive(false);
    check("root off");
    mid.SetActive(false);
    root.SetActive(true);
    check("mid off");
    mid.SetActive(true);
    m.SetEnabled(false);
    check("mid's disabled");
    elsewhere.SetActive(false);
    leaf.SetParent(&elsewhere);
    check("moved under an inactive parent");
    leaf.SetParent(&root);
    check("moved back");
    scene.Destroy(l);
    destroyed = true;
    check("destroyed");
}

} // namespace
