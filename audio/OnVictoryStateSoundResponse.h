#pragma once
#include "audio/SoundResponse.h"
#include "platform/core/Handle.h"

namespace Morvane {

class VictoryState;

// The victory jingle, when the rider's victory orbit starts.
class OnVictoryStateSoundResponse : public SoundResponse {
public:
    void SetState(VictoryState* state);

protected:
    Engine::Event<>* Source() override;

private:
    Engine::Ref<VictoryState> _state;
};

} // namespace Morvane
