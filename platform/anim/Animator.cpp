/*
 * Keeps a list of parameters and one current state, and moves that state on by time, by conditions
 * or by an explicit Play. The late update runs Advance, where FindTransition and Holds pick a
 * transition and Fire carries it out; Fire and Play both end in SwitchTo, and behaviours are
 * called through Notify alone. While a step or a switch runs, _busy is above zero: Play then only
 * stores its request, which ApplyPendingPlay carries out once the count is back at zero, and
 * SetController refuses. So neither the state nor the controller changes while a behaviour list is
 * being walked.
 */
#include "platform/anim/Animator.h"

#include "platform/core/SceneObject.h"

#include <cmath>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// A behaviour that keeps calling Play from the state it enters would never let the frame end.
constexpr int kMaxChainedPlays = 8;
// Time sums drift by float rounding; an exit time counts as reached this close to it, so that a
// half-second state at 60 frames per second ends after exactly 30 frames.
constexpr float kTimeTolerance = 1e-5f;
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

Animator::~Animator() = default;

// A missing parameter is appended with the value 0, never inserted, so the indices held by the
// controller's conditions stay right. The reference is good only until the next append, which may
// move the vector's storage.
Animator::Parameter& Animator::Find(std::string_view name, Kind kind) {
    for (Parameter& parameter : _parameters)
        if (parameter.kind == kind && parameter.name == name) return parameter;
    return _parameters.emplace_back(Parameter{std::string(name), kind, 0});
}

int Animator::Value(std::string_view name, Kind kind) const {
    for (const Parameter& parameter : _parameters)
        if (parameter.kind == kind && parameter.name == name) return parameter.value;
    return 0;
}

// Looks the trigger up without Find, so an unknown name gives false and adds no parameter.
bool Animator::ConsumeTrigger(std::string_view name) {
    for (Parameter& parameter : _parameters)
        if (parameter.kind == Kind::Trigger && parameter.name == name) {
            const bool set = parameter.value != 0;
            parameter.value = 0;
            return set;
        }
    return false;
}

void Animator::ResetAllTriggers() {
    for (Parameter& parameter : _parameters)
        if (parameter.kind == Kind::Trigger) parameter.value = 0;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (_busy > 0) {
        spdlog::warn("Animator on '{}': the controller cannot be replaced from its own state behaviours",
                     Object().Name());
        return;
    }
    _controller = std::move(controller);

    // The controller's parameters come first, at the indices its conditions use; values set
    // before keep their value, the rest of what was set follows.
    std::vector<Parameter> previous = std::move(_parameters);
    _parameters.clear();
    if (_controller) {
        for (const AnimatorParameterDesc& p : _controller->Parameters()) {
            Parameter parameter{p.name, p.kind, p.defaultValue};
            for (Parameter& old : previous)
                if (old.kind == p.kind && old.name == p.name && !old.name.empty()) {
                    parameter.value = old.value;
                    old.name.clear(); // taken
                }
            _parameters.push_back(std::move(parameter));
        }
    }
    for (Parameter& old : previous)
        if (!old.name.empty()) _parameters.push_back(std::move(old));

    // The old behaviour instances go without an OnStateExit. With _entered false, the next Advance
    // enters the default state, and a Play that comes earlier skips the exit call for it.
    _behaviours.clear();
    _state = -1;
    _time = 0.0f;
    _entered = false;
    _pendingState = -1;
    if (!_controller) return;
    _behaviours.resize(_controller->States().size());
    for (std::size_t i = 0; i < _behaviours.size(); ++i)
        for (const StateBehaviourFactory& make : _controller->States()[i].behaviours)
            if (make)
                if (std::unique_ptr<StateBehaviour> b = make()) _behaviours[i].push_back(std::move(b));
    _state = _controller->DefaultState();
}

// On false the behaviour is destroyed along with the argument. One attached to a state that is
// already entered gets no OnStateEnter until that state is entered again.
bool Animator::Attach(std::string_view stateName, std::unique_ptr<StateBehaviour> behaviour) {
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0 || !behaviour) return false;
    _behaviours[static_cast<std::size_t>(state)].push_back(std::move(behaviour));
    return true;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        spdlog::warn("Animator on '{}': no state '{}' to play", Object().Name(), stateName);
        return false;
    }
    const float time = std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0f;
    // Only the latest request is kept: a second Play before the count returns to zero overwrites
    // the first. True here means stored, not yet switched.
    if (_busy > 0) {
        _pendingState = state;
        _pendingTime = time;
        return true;
    }
    SwitchTo(state, time);
    ApplyPendingPlay();
    return true;
}

std::string_view Animator::CurrentStateName() const {
    if (!_controller || _state < 0) return {};
    return _controller->States()[static_cast<std::size_t>(_state)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return _controller && _state >= 0 && CurrentStateName() == stateName;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!_controller || _state < 0) return info;
    const AnimatorController::State& s = _controller->States()[static_cast<std::size_t>(_state)];
    info.name = s.name;
    info.index = _state;
    info.normalizedTime = _time;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

void Animator::SetSpeed(float speed) {
    // A negative, NaN or infinite speed becomes 0, so playback can stand still but never run
    // backwards.
    _speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void Animator::OnLateUpdate() {
    Advance(DeltaTime());
}

void Animator::Advance(float deltaTime) {
    if (!_controller || _state < 0) return;
    ++_busy;
    if (!_entered) {
        _entered = true;
        Notify(Call::Enter);
    } else {
        const AnimatorController::State& s = _controller->States()[static_cast<std::size_t>(_state)];
        const float previous = _time;
        // Time is counted in state lengths: 1/60 s at speeds of 1 in a state of length 0.5 adds
        // 1/30. Build keeps the length above zero. A step that is zero, negative or not finite
        // leaves the time alone, but the update call still follows.
        const float step = deltaTime * _speed * s.speed / s.length;
        if (std::isfinite(step) && step > 0.0f) _time += step;
        Notify(Call::Update);
        // A Play asked for by a behaviour wins over the transitions.
        if (_pendingState < 0)
            if (const AnimatorController::Transition* t = FindTransition(previous)) Fire(*t);
    }
    --_busy;
    ApplyPendingPlay();
}

bool Animator::Holds(const AnimatorController::Transition& t, float previousTime) const {
    if (t.hasExitTime) {
        const AnimatorController::State& s = _controller->States()[static_cast<std::size_t>(_state)];
        // The floor counts how often the exit point has been passed, since looping time is not
        // wrapped. With an exit time of 0.5, a step from 0.4 to 0.6 takes it from -1 to 0 and
        // passes, 0.6 to 0.7 stays at 0 and fails, and 1.4 to 1.6 goes from 0 to 1 and passes
        // again.
        const float e = t.exitTime - kTimeTolerance;
        if (_time < e) return false;
        // In a looping state a point below 1 recurs every pass: it must be crossed in this step.
        if (s.loop && t.exitTime < 1.0f && std::floor(_time - e) <= std::floor(previousTime - e))
            return false;
    }
    for (const AnimatorController::Condition& c : t.conditions) {
        // The index is valid because SetController puts the controller's parameters first, in
        // their own order, and later ones are only appended.
        const int v = _parameters[c.parameter].value;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::Trigger:
        case AnimatorConditionMode::True:
            ok = v != 0;
            break;
        case AnimatorConditionMode::False:
            ok = v == 0;
            break;
        case AnimatorConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Without the self check, a lasting condition such as a bool left true would restart the state
// every frame. The check covers only the any-state list; a state's own transition may lead back to
// itself without the flag.
const AnimatorController::Transition* Animator::FindTransition(float previousTime) const {
    for (const AnimatorController::Transition& t : _controller->AnyStateTransitions()) {
        if (t.to == _state && !t.canTransitionToSelf) continue;
        if (Holds(t, previousTime)) return &t;
    }
    for (const AnimatorController::Transition& t :
         _controller->States()[static_cast<std::size_t>(_state)].transitions)
        if (Holds(t, previousTime)) return &t;
    return nullptr;
}

// The triggers are cleared before the switch, so one that an exit or enter behaviour sets again
// stays set for a later test.
void Animator::Fire(const AnimatorController::Transition& t) {
    for (const AnimatorController::Condition& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Trigger) _parameters[c.parameter].value = 0;
    SwitchTo(t.to, 0.0f);
}

// OnStateExit must come before the fields change, because the info passed to it is read from them.
// _busy stays raised across both calls, so a Play from an exit behaviour cannot switch halfway
// through; it waits for the ApplyPendingPlay that follows in Play or Advance.
void Animator::SwitchTo(int state, float normalizedTime) {
    ++_busy;
    if (_entered) Notify(Call::Exit);
    _state = state;
    _time = normalizedTime;
    _entered = true;
    Notify(Call::Enter);
    --_busy;
}

void Animator::ApplyPendingPlay() {
    for (int chained = 0; _busy == 0 && _pendingState >= 0; ++chained) {
        if (chained == kMaxChainedPlays) {
            spdlog::warn(
                "Animator on '{}': state behaviours keep asking for Play; the last request is dropped",
                Object().Name());
            _pendingState = -1;
            return;
        }
        const int state = _pendingState;
        // Cleared before the switch, because OnStateEnter may store a new request that must
        // survive. Eight switches can follow one another here; a ninth request is dropped.
        _pendingState = -1;
        SwitchTo(state, _pendingTime);
    }
}

void Animator::Notify(Call call) {
    if (_state < 0) return;
    const auto index = static_cast<std::size_t>(_state);
    const std::size_t count = _behaviours[index].size(); // those added meanwhile wait for the next call
    ++_busy;
    for (std::size_t i = 0; i < count; ++i) {
        // The list is indexed afresh on each turn, because a behaviour may attach another to this
        // same state and so move the vector's storage. The behaviour itself stays where it is on
        // the heap.
        StateBehaviour* b = _behaviours[index][i].get();
        const AnimatorStateInfo info = CurrentStateInfo();
        switch (call) {
        case Call::Enter:
            b->OnStateEnter(*this, info);
            break;
        case Call::Update:
            b->OnStateUpdate(*this, info);
            break;
        case Call::Exit:
            b->OnStateExit(*this, info);
            break;
        }
    }
    --_busy;
}

} // namespace Engine
