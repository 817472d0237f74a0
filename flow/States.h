#pragma once
#include "flow/State.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <map>
#include <typeindex>
#include <vector>

namespace Morvane {

// The state machine of one rider: keeps one of its states current, ticks it every frame and
// switches by state type. The first state of each run-time type in the list is the one used.
class States : public Engine::Component {
public:
    // The rider's states, as listed in the editor.
    void SetStates(std::vector<State*> states);
    void AddState(State& state) { _states.emplace_back(state); }

    // Builds the type map once; later calls keep the first map.
    void Initialize();

    // Ends the current state, then starts the state of `type`. A type the rider lacks is
    // reported and leaves the rider without a current state.
    void SetState(std::type_index type);
    template <typename T> void SetState() { SetState(std::type_index(typeid(T))); }

    // The first listed state of exactly type T, or none.
    template <typename T> T* Get() const { return static_cast<T*>(Get(std::type_index(typeid(T)))); }
    State* Get(std::type_index type) const;

    State* Current() const { return _current.Get(); }

    void OnUpdate() override;

private:
    State* Find(std::type_index type) const;

    std::vector<Engine::Ref<State>> _states;
    std::map<std::type_index, Engine::Ref<State>> _dictionary;
    Engine::Ref<State> _current;
    bool _initialized = false;
};

} // namespace Morvane
