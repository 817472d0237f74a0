#pragma once
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An animation controller at run time: integer, bool and trigger parameters set by name, and the
// state machine of its AnimatorController.
//
// Parameters. A parameter comes into being the first time it is set, or when a controller that
// declares it (or whose conditions read it) is assigned; later sets of it allocate nothing.
// Reading one never set gives 0 / false. Kinds are separate: an integer and a bool may share a
// name. A trigger stays set until a transition that tests it fires, or until it is reset.
//
// States. Without a controller the animator only holds parameters. With one it is always in one
// state, the default state at first. Each frame (in OnLateUpdate, after the frame's ticks and
// routines have set parameters) while active and enabled:
//  1. a state not yet entered is entered (its behaviours get OnStateEnter) and nothing else
//     happens this frame;
//  2. otherwise its normalised time advances by scaled time x Speed() x the state's speed / its
//     length, and its behaviours get OnStateUpdate;
//  3. then transitions are tested, those from any state first, then the state's own, each list in
//     order; the first that holds fires: its triggers are consumed, the old state's behaviours get
//     OnStateExit, the new state starts at time 0 and its behaviours get OnStateEnter. At most one
//     transition fires per frame.
// A disabled animator keeps its state and time and stands still.
class Animator : public Component {
public:
    using ParameterKind = AnimatorParameterKind;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // --- parameters
    void SetInteger(std::string_view name, int value) { Find(name, Kind::Integer).value = value; }
    int GetInteger(std::string_view name) const { return Value(name, Kind::Integer); }
    void SetBool(std::string_view name, bool value) { Find(name, Kind::Bool).value = value ? 1 : 0; }
    bool GetBool(std::string_view name) const { return Value(name, Kind::Bool) != 0; }
    void SetTrigger(std::string_view name) { Find(name, Kind::Trigger).value = 1; }
    void ResetTrigger(std::string_view name) { Find(name, Kind::Trigger).value = 0; }
    bool IsTriggerSet(std::string_view name) const { return Value(name, Kind::Trigger) != 0; }
    // Reads and clears a trigger, as a state transition that fires on it would.
    bool ConsumeTrigger(std::string_view name);
    // Clears every trigger parameter.
    void ResetAllTriggers();
    // The parameters in order: the controller's first, then those only set from code.
    std::size_t ParameterCount() const { return _parameters.size(); }
    const std::string& ParameterName(std::size_t index) const { return _parameters[index].name; }
    ParameterKind ParameterKindAt(std::size_t index) const { return _parameters[index].kind; }

    // --- controller and states
    // Assigns a controller (null: none). The animator goes to the default state (entered at the
    // next frame), gets fresh behaviour instances, and its parameter list starts with the
    // controller's, at their defaults unless set before. Ignored, with a warning, when called from
    // one of this animator's own behaviour calls.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Switches to a state at once: the old state's behaviours get OnStateExit, the new one starts
    // at `normalizedTime` and its behaviours get OnStateEnter (also when it is the current state,
    // which restarts it). From inside this animator's behaviour calls it takes effect when the
    // call returns. False, with a warning, for an unknown state.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);

    // Empty when there is no controller.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    float GetCurrentStateNormalizedTime() const { return _time; }
    AnimatorStateInfo CurrentStateInfo() const;

    // Overall playback speed multiplier (1 = normal; 0 holds the state's time).
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // --- behaviours
    // Attaches a behaviour of this animator to a state, besides those its controller makes. The
    // animator owns it; it lives until the controller is replaced. Null for an unknown state.
    template <typename T> T* AddBehaviour(std::string_view stateName, std::unique_ptr<T> behaviour) {
        T* raw = behaviour.get();
        return Attach(stateName, std::move(behaviour)) ? raw : nullptr;
    }
    // The first behaviour of type T on any state, in state order.
    template <typename T> T* GetBehaviour() const {
        for (const auto& list : _behaviours)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <typename T> void GetBehaviours(std::vector<T*>& out) const {
        for (const auto& list : _behaviours)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    }

    void OnLateUpdate() override;

private:
    using Kind = ParameterKind;
    struct Parameter {
        std::string name;
        Kind kind;
        int value;
    };
    enum class Call { Enter, Update, Exit };

    Parameter& Find(std::string_view name, Kind kind);
    int Value(std::string_view name, Kind kind) const;
    bool Attach(std::string_view stateName, std::unique_ptr<StateBehaviour> behaviour);

    void Advance(float deltaTime);
    bool Holds(const AnimatorController::Transition& t, float previousTime) const;
    const AnimatorController::Transition* FindTransition(float previousTime) const;
    void Fire(const AnimatorController::Transition& t);
    void SwitchTo(int state, float normalizedTime);
    void Notify(Call call);
    void ApplyPendingPlay();

    std::vector<Parameter> _parameters;
    std::shared_ptr<const AnimatorController> _controller;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> _behaviours; // per state

    int _state = -1;
    float _time = 0.0f;
    bool _entered = false;
    float _speed = 1.0f;

    int _busy = 0; // depth of behaviour calls and frame steps under way
    int _pendingState = -1;
    float _pendingTime = 0.0f;
};

} // namespace Engine
