#pragma once
#include "audio/SoundResponse.h"
#include "platform/core/Handle.h"

namespace Morvane {

class LandingStripSegment;

// The thud of the thrown boss reaching a segment of the landing strip.
class OnLandingSoundResponse : public SoundResponse {
public:
    void SetSegment(LandingStripSegment* segment);

protected:
    Engine::Event<>* Source() override;

private:
    Engine::Ref<LandingStripSegment> _segment;
};

} // namespace Morvane
