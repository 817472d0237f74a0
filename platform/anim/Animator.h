#pragma once
#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The parameter side of an animation controller: integer, bool and trigger parameters set by
// name. A parameter comes into being the first time it is set (later sets of it allocate nothing);
// reading one never set gives 0 / false. A trigger stays set until it is consumed or reset.
class Animator : public Component {
public:
    void SetInteger(std::string_view name, int value) { Find(name, Kind::Integer).value = value; }
    int GetInteger(std::string_view name) const { return Value(name, Kind::Integer); }
    void SetBool(std::string_view name, bool value) { Find(name, Kind::Bool).value = value ? 1 : 0; }
    bool GetBool(std::string_view name) const { return Value(name, Kind::Bool) != 0; }
    void SetTrigger(std::string_view name) { Find(name, Kind::Trigger).value = 1; }
    void ResetTrigger(std::string_view name) { Find(name, Kind::Trigger).value = 0; }
    bool IsTriggerSet(std::string_view name) const { return Value(name, Kind::Trigger) != 0; }
    // Reads and clears a trigger, as a state transition that fires on it would.
    bool ConsumeTrigger(std::string_view name);

private:
    enum class Kind { Integer, Bool, Trigger };
    struct Parameter {
        std::string name;
        Kind kind;
        int value;
    };

    Parameter& Find(std::string_view name, Kind kind);
    int Value(std::string_view name, Kind kind) const;

    std::vector<Parameter> _parameters;
};

} // namespace Engine
