#pragma once
#include "economy/GemAttraction.h"

namespace Morvane {

// The progress screen's gem burst: the doubled gems burst out of the earned counter and are drawn
// into the screen's gem counter, which counts them as they arrive.
class UI_ParticleAttract : public GemAttraction {};

} // namespace Morvane
