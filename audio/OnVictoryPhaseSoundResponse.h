#pragma once
#include "audio/SoundResponse.h"
#include "platform/core/Handle.h"

namespace Morvane {

class ReportPhase;

// A sound when the report of a won level begins.
class OnVictoryPhaseSoundResponse : public SoundResponse {
public:
    void SetPhase(ReportPhase* phase);

protected:
    Engine::Event<>* Source() override;

private:
    Engine::Ref<ReportPhase> _phase;
};

} // namespace Morvane
