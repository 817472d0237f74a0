/*
 * Turns a plain description into a controller in which names have become indices. Build handles
 * parameters first, then states, then transitions, because Resolve looks names up in both earlier
 * lists. Conditions refer to parameters by position and transitions to states by position, so the
 * two lists only ever grow at the end. Animators rely on what Build settles here, such as a state
 * length above zero and valid indices, and receive the result as const.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// Keeps a state of zero length from dividing by zero; it then runs through in a blink.
constexpr float kMinLength = 1e-4f;

const char* KindName(AnimatorParameterKind kind) {
    switch (kind) {
    case AnimatorParameterKind::Integer:
        return "integer";
    case AnimatorParameterKind::Bool:
        return "bool";
    case AnimatorParameterKind::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

// The integer comparisons share the default branch, so a mode added to the enum would read an
// integer parameter unless it gets a case of its own.
AnimatorParameterKind AnimatorController::KindOf(AnimatorConditionMode mode) {
    switch (mode) {
    case AnimatorConditionMode::Trigger:
        return AnimatorParameterKind::Trigger;
    case AnimatorConditionMode::True:
    case AnimatorConditionMode::False:
        return AnimatorParameterKind::Bool;
    default:
        return AnimatorParameterKind::Integer;
    }
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The kind is part of the match: a True condition on a name declared only as an integer adds a
// separate bool of the same name. Adding at the end leaves indices already handed out unchanged.
std::size_t AnimatorController::ParameterIndex(std::string_view name, AnimatorParameterKind kind) {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].kind == kind && _parameters[i].name == name) return i;
    spdlog::warn("Animator controller '{}': a condition reads the {} parameter '{}', which is not declared; "
                 "it is added with the value 0",
                 _name, KindName(kind), name);
    _parameters.push_back({std::string(name), kind, 0});
    return _parameters.size() - 1;
}

// Both rejections come before the conditions are read, so a dropped transition adds no parameters.
// On false, `out` is only partly filled and the caller discards it.
bool AnimatorController::Resolve(const AnimatorTransitionDesc& desc, std::string_view from, Transition& out) {
    out.to = FindState(desc.to);
    if (out.to < 0) {
        spdlog::warn("Animator controller '{}': transition from '{}' to unknown state '{}' is dropped", _name,
                     from, desc.to);
        return false;
    }
    if (desc.conditions.empty() && !desc.hasExitTime) {
        spdlog::warn(
            "Animator controller '{}': transition from '{}' to '{}' has neither conditions nor an exit "
            "time and would fire every frame; it is dropped",
            _name, from, desc.to);
        return false;
    }
    out.hasExitTime = desc.hasExitTime;
    // A negative, NaN or infinite exit time becomes 0, a point that a state without looping has
    // reached from the start.
    out.exitTime = std::isfinite(desc.exitTime) && desc.exitTime > 0.0f ? desc.exitTime : 0.0f;
    out.canTransitionToSelf = desc.canTransitionToSelf;
    out.conditions.reserve(desc.conditions.size());
    for (const AnimatorConditionDesc& c : desc.conditions)
        out.conditions.push_back({ParameterIndex(c.parameter, KindOf(c.mode)), c.mode, c.threshold});
    return true;
}

std::shared_ptr<const AnimatorController> AnimatorController::Build(AnimatorControllerDesc desc) {
    // The constructor is private, which rules out std::make_shared. The object is filled through
    // this non-const pointer and becomes const on return.
    std::shared_ptr<AnimatorController> built(new AnimatorController());
    AnimatorController& c = *built;
    c._name = std::move(desc.name);

    for (AnimatorParameterDesc& p : desc.parameters) {
        bool duplicate = false;
        for (const AnimatorParameterDesc& known : c._parameters)
            duplicate = duplicate || (known.kind == p.kind && known.name == p.name);
        if (duplicate) {
            spdlog::warn("Animator controller '{}': {} parameter '{}' is declared twice; the first is kept",
                         c._name, KindName(p.kind), p.name);
            continue;
        }
        // Any non-zero default of a bool or trigger becomes 1, so a bool declared with 5 starts as
        // 1.
        if (p.kind != AnimatorParameterKind::Integer) p.defaultValue = p.defaultValue != 0 ? 1 : 0;
        c._parameters.push_back(std::move(p));
    }

    // States first, so that transitions can name any of them.
    c._states.reserve(desc.states.size());
    for (AnimatorStateDesc& s : desc.states) {
        if (c.FindState(s.name) >= 0)
            spdlog::warn(
                "Animator controller '{}': a second state is named '{}'; lookups by name find the first",
                c._name, s.name);
        State state;
        // Copied, not moved: the transition pass below still reads the name from desc.states for
        // its messages.
        state.name = s.name;
        // NaN compares false with kMinLength, hence the separate finite test. A length of 0
        // becomes 0.0001, so a step of 1/60 s at speed 1 advances the time by about 167 lengths.
        if (!std::isfinite(s.length) || s.length < kMinLength) {
            spdlog::warn("Animator controller '{}': state '{}' has length {}; a tiny length is used", c._name,
                         s.name, s.length);
            state.length = kMinLength;
        } else {
            state.length = s.length;
        }
        state.loop = s.loop;
        // Zero is accepted: the state's time then stands still, while its conditions can still be
        // tested.
        if (!std::isfinite(s.speed) || s.speed < 0.0f) {
            spdlog::warn("Animator controller '{}': state '{}' has speed {}; 1 is used", c._name, s.name,
                         s.speed);
            state.speed = 1.0f;
        } else {
            state.speed = s.speed;
        }
        state.behaviours = std::move(s.behaviours);
        // A state with a repeated name is stored too, which keeps positions equal to those in
        // desc.states; the loop below relies on that to give each state its own transitions.
        c._states.push_back(std::move(state));
    }
    for (std::size_t i = 0; i < desc.states.size(); ++i)
        for (const AnimatorTransitionDesc& t : desc.states[i].transitions) {
            Transition resolved;
            if (c.Resolve(t, desc.states[i].name, resolved))
                c._states[i].transitions.push_back(std::move(resolved));
        }
    for (const AnimatorTransitionDesc& t : desc.anyStateTransitions) {
        Transition resolved;
        if (c.Resolve(t, "any state", resolved)) c._anyState.push_back(std::move(resolved));
    }

    // With no states the index stays -1, and an animator given this controller has no state to
    // advance.
    if (!c._states.empty()) {
        c._defaultState = desc.defaultState.empty() ? 0 : c.FindState(desc.defaultState);
        if (c._defaultState < 0) {
            spdlog::warn("Animator controller '{}': default state '{}' is unknown; '{}' is used", c._name,
                         desc.defaultState, c._states.front().name);
            c._defaultState = 0;
        }
    }
    return built;
}

} // namespace Engine
