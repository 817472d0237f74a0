#include "flow/States.h"

#include "flow/Debugger.h"
#include "flow/StateChanges.h"
#include "platform/core/SceneObject.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

namespace Morvane {

namespace {
// "Morvane.FightingState": the type's namespace and class, dot-separated, for the warning.
std::string FullName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}
} // namespace

void States::SetStates(std::vector<State*> states) {
    _states.clear();
    for (State* state : states)
        _states.emplace_back(state);
}

void States::Initialize() {
    if (_initialized) return;
    for (const Engine::Ref<State>& ref : _states)
        if (State* state = ref.Get()) _dictionary.try_emplace(std::type_index(typeid(*state)), *state);
    _initialized = true;
}

State* States::Find(std::type_index type) const {
    const auto found = _dictionary.find(type);
    return found == _dictionary.end() ? nullptr : found->second.Get();
}

State* States::Get(std::type_index type) const {
    for (const Engine::Ref<State>& ref : _states) {
        State* state = ref.Get();
        if (!state || std::type_index(typeid(*state)) != type) continue;
        // The map's entry, which is the first of the type unless the list changed since.
        if (State* mapped = Find(type)) return mapped;
        return state;
    }
    return nullptr;
}

void States::SetState(std::type_index type) {
    // The rider sets itself up before its first change; building the map here too means a change
    // that comes first is not reported as a missing state.
    Initialize();
    // Cleared before End so that a change requested from inside End cannot end the same state
    // twice; a state such a change started is ended here as well, so none is left running.
    while (State* current = _current.Get()) {
        _current = nullptr;
        current->End();
    }
    if (State* next = Find(type)) {
        _current = next;
        next->OnStateStart();
        StateChanges::OnChanged().Raise(*this, _current.Get());
        return;
    }
    Debugger::Logger<WarningLogger>().Log(
        "Character State :: " + FullName(type) + ". Doesn't Exist. Must Fix.", &Object());
    StateChanges::OnChanged().Raise(*this, nullptr);
}

void States::OnUpdate() {
    if (State* current = _current.Get()) current->Tick();
}

} // namespace Morvane
