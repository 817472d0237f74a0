/*
 * Checks a state machine that picks its current state by exact C++ type, and pins the order in
 * which it starts, ticks and ends states. The recording states append to one shared log, so a test
 * can compare a single sequence of calls across all of them. The fixture lists its states, starts
 * the scene and initializes the machine; a test then switches states and steps the scene when it
 * wants ticks.
 */
#include "flow/States.h"
#include "combat/DyingState.h"
#include "flow/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane {

// Notes each machine call as "<name>:<step>".
class RecordingState : public State {
public:
    RecordingState(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnStateStart() override {
        _log.push_back(_name + ":start");
        // The hook runs after the entry is logged, so calls caused by a nested change appear after
        // this state's own entry.
        if (onStart) onStart();
    }
    void Tick() override { _log.push_back(_name + ":tick"); }
    void End() override {
        _log.push_back(_name + ":end");
        if (onEnd) onEnd();
    }
    std::function<void()> onStart, onEnd;

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// Test states of their own names: the game's real states live in the same namespace. The missing
// state below is the game's real DyingState, which this machine does not list.
class TestIdleState : public RecordingState {
    using RecordingState::RecordingState;
};
// Adds no behaviour, only a distinct type: the machine looks states up by type, so this is what
// separates it from TestIdleState.
class TestFightingState : public RecordingState {
    using RecordingState::RecordingState;
};

} // namespace Morvane

using namespace Morvane;
using Log = std::vector<std::string>;

namespace {

struct StatesTest : ::testing::Test {
    // Must stay declared before the scene, so that it is destroyed after it: the states keep a
    // reference to this log.
    Log log;
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::SceneObject& rider = scene.CreateObject("Rider");
    States& states = rider.AddComponent<States>();
    TestIdleState& idle = rider.AddComponent<TestIdleState>(log, "idle");
    // Same type as idle and listed after it, so tests can tell which of two equal types is chosen.
    TestIdleState& idle2 = rider.AddComponent<TestIdleState>(log, "idle2");
    TestFightingState& fighting = rider.AddComponent<TestFightingState>(log, "fighting");
    StatesTest() {
        scene.SetSettings(&settings);
        states.SetStates({&idle, &idle2, &fighting});
        scene.Start();
        states.Initialize();
    }
};

} // namespace

TEST_F(StatesTest, SwitchesByTypeAndTicksOnlyTheCurrent) {
    states.SetState<TestIdleState>();
    scene.Step(1.0f / 60);
    states.SetState<TestFightingState>();
    scene.Step(1.0f / 60);
    EXPECT_EQ(log, (Log{"idle:start", "idle:tick", "idle:end", "fighting:start", "fighting:tick"}));
    EXPECT_EQ(states.Current(), &fighting);
}

TEST_F(StatesTest, FirstStateOfATypeWinsForSetAndGet) {
    states.SetState<TestIdleState>();
    EXPECT_EQ(states.Current(), &idle);
    EXPECT_EQ(states.Get<TestIdleState>(), &idle);
    EXPECT_EQ(states.Get<TestFightingState>(), &fighting);
    EXPECT_EQ(states.Get<DyingState>(), nullptr);
    EXPECT_EQ(states.Get<RecordingState>(), nullptr) << "exact type only";
}

TEST_F(StatesTest, MissingTypeEndsCurrentWarnsOnceAndLeavesNoState) {
    LogCapture capture;
    states.SetState<TestFightingState>();
    // Drops "fighting:start", leaving only what the switch to the missing type causes.
    log.clear();
    states.SetState<DyingState>();
    EXPECT_EQ(log, (Log{"fighting:end"}));
    EXPECT_EQ(states.Current(), nullptr);
    EXPECT_EQ(capture.Count(spdlog::level::warn,
                            "Character State :: Morvane.DyingState. Doesn't Exist. Must Fix. [Rider]"),
              1u);
    EXPECT_EQ(capture.Lines().size(), 1u);
    scene.Step(1.0f / 60);
    EXPECT_EQ(log.size(), 1u) << "no ticks without a state";
}

TEST_F(StatesTest, SettingTheCurrentTypeRestartsIt) {
    states.SetState<TestIdleState>();
    states.SetState<TestIdleState>();
    EXPECT_EQ(log, (Log{"idle:start", "idle:end", "idle:start"}));
}

TEST_F(StatesTest, InitializeTwiceKeepsTheFirstMap) {
    // Listed first in the second list, so fighting2 would become current if the second Initialize
    // rebuilt the map.
    auto& fighting2 = rider.AddComponent<TestFightingState>(log, "fighting2");
    states.SetStates({&fighting2, &idle});
    states.Initialize();
    states.SetState<TestFightingState>();
    EXPECT_EQ(states.Current(), &fighting);
}

TEST_F(StatesTest, ChangeFromInsideStartEndsTheJustStartedState) {
    // The nested change runs while the outer SetState is still starting idle. The machine must
    // already count idle as current by then, or the nested call would have nothing to end and
    // "idle:end" would be missing.
    idle.onStart = [&] { states.SetState<TestFightingState>(); };
    states.SetState<TestIdleState>();
    EXPECT_EQ(log, (Log{"idle:start", "idle:end", "fighting:start"}));
    EXPECT_EQ(states.Current(), &fighting);
}

TEST_F(StatesTest, ChangeFromInsideEndLeavesNoStateRunningUnended) {
    states.SetState<TestIdleState>();
    // The second SetState ends idle, whose hook starts fighting; the outer call must then end
    // fighting before it starts idle again. The single "idle:end" between the two starts also
    // requires that idle no longer counts as current when its End runs, or the nested change would
    // end it a second time.
    idle.onEnd = [&] { states.SetState<TestFightingState>(); };
    states.SetState<TestIdleState>();
    EXPECT_EQ(log, (Log{"idle:start", "idle:end", "fighting:start", "fighting:end", "idle:start"}));
    EXPECT_EQ(states.Current(), &idle);
}
