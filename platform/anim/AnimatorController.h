#pragma once
#include "platform/anim/StateBehaviour.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterKind { Integer, Bool, Trigger };

// How a condition reads its parameter. The mode decides the parameter's kind: Trigger reads a
// trigger, True / False a bool, the comparisons an integer.
enum class AnimatorConditionMode { Trigger, True, False, Equals, NotEqual, Greater, Less };

// --- the description: plain data that asset loaders (or tests) fill in.

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Integer;
    int defaultValue = 0; // bools and triggers: 0 or 1
};

struct AnimatorConditionDesc {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    int threshold = 0; // for the integer comparisons
};

// A transition fires when all its conditions hold and, with an exit time, once the state's
// normalised time has reached `exitTime`. In a looping state an exit time below 1 is a point in
// every pass (the transition may fire each time a pass crosses it); otherwise it is reached once
// and stays reached. The triggers it tests are consumed when it fires. Transitions are instant.
struct AnimatorTransitionDesc {
    std::string to;
    std::vector<AnimatorConditionDesc> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Only for transitions from any state: may it restart the state the animator is in?
    bool canTransitionToSelf = false;
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;

struct AnimatorStateDesc {
    std::string name;
    float length = 1.0f; // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorTransitionDesc> transitions; // tested in order
    std::vector<StateBehaviourFactory> behaviours;   // one instance per animator each
};

struct AnimatorControllerDesc {
    std::string name;
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorStateDesc> states;
    std::string defaultState; // empty: the first state
    // Tested before the current state's own transitions, in order.
    std::vector<AnimatorTransitionDesc> anyStateTransitions;
};

// A controller checked and resolved from its description, shared by every animator that uses it.
// Build never fails: each fault is written to the engine's log and repaired (a transition to an
// unknown state or one that could fire every frame is dropped, a parameter a condition names but
// the list lacks is added, a state of no or invalid length gets a tiny one, a second state of the
// same name is ignored by name lookups, an unknown default state falls back to the first).
class AnimatorController {
public:
    struct Condition {
        std::size_t parameter = 0; // index into Parameters()
        AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
        int threshold = 0;
    };
    struct Transition {
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        float speed = 1.0f;
        std::vector<Transition> transitions;
        std::vector<StateBehaviourFactory> behaviours;
    };

    static std::shared_ptr<const AnimatorController> Build(AnimatorControllerDesc desc);

    const std::string& Name() const { return _name; }
    // Every parameter: those declared, then those only conditions named.
    std::span<const AnimatorParameterDesc> Parameters() const { return _parameters; }
    std::span<const State> States() const { return _states; }
    std::span<const Transition> AnyStateTransitions() const { return _anyState; }
    int DefaultState() const { return _defaultState; } // -1 when there are no states
    int FindState(std::string_view name) const;

    static AnimatorParameterKind KindOf(AnimatorConditionMode mode);

private:
    AnimatorController() = default;
    std::size_t ParameterIndex(std::string_view name, AnimatorParameterKind kind);
    bool Resolve(const AnimatorTransitionDesc& desc, std::string_view from, Transition& out);

    std::string _name;
    std::vector<AnimatorParameterDesc> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _anyState;
    int _defaultState = -1;
};

} // namespace Engine
