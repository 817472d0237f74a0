#pragma once
#include "audio/SoundResponse.h"
#include "platform/core/Handle.h"

namespace Morvane {

class DefeatPhase;

// The defeat sound, when the defeat phase begins.
class OnDefeatSoundResponse : public SoundResponse {
public:
    void SetDefeat(DefeatPhase* defeat);

protected:
    Engine::Event<>* Source() override;

private:
    Engine::Ref<DefeatPhase> _defeat;
};

} // namespace Morvane
