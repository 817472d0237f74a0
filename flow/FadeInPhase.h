#pragma once
#include "flow/Phase.h"

#include <typeindex>
#include <typeinfo>

namespace Morvane {

class UI_Phase;

// Covers the screen at once and hands over to the level builder phase.
class FadeInPhase : public Phase {
public:
    void SetPhaseUI(UI_Phase* ui);
    // The phase that builds the level; set by the composition root, since the builder belongs to
    // the level construction subsystem.
    template <typename T> void SetBuilderPhase() { _builderPhase = std::type_index(typeid(T)); }

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override {}

private:
    Engine::Ref<UI_Phase> _phaseUI;
    std::type_index _builderPhase = std::type_index(typeid(void));
};

} // namespace Morvane
