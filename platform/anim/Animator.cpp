#include "platform/anim/Animator.h"

namespace Engine {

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

bool Animator::ConsumeTrigger(std::string_view name) {
    for (Parameter& parameter : _parameters)
        if (parameter.kind == Kind::Trigger && parameter.name == name) {
            const bool set = parameter.value != 0;
            parameter.value = 0;
            return set;
        }
    return false;
}

} // namespace Engine
