#pragma once
#include <string_view>

namespace Engine {

class Animator;

// What a state behaviour is told about the state it is attached to. `normalizedTime` counts the
// state's length once per unit: 0.5 is half way through the first pass, 2.25 a quarter into the
// third (it keeps growing past 1, also for states that do not loop).
struct AnimatorStateInfo {
    std::string_view name;
    int index = -1; // position in the controller's state list, -1 for none
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds at speed 1
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return index >= 0 && name == stateName; }
};

// Logic attached to an animation state. Each Animator has its own instances (made from the
// controller's factories), so a behaviour may keep per-animator fields.
//
// Order on a state change: the old state's OnStateExit, then the new state's OnStateEnter. In a
// frame the animator first advances the current state's time, then calls OnStateUpdate with it,
// and only then evaluates transitions, so every advance of time is seen by OnStateUpdate (the
// frame a state is entered it gets OnStateEnter only). Behaviours may set parameters and call
// Play from any of these calls; a Play made there takes effect when the call returns.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

} // namespace Engine
