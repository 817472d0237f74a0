#include "ui/UI_NumberLabel.h"

#include <algorithm>

namespace Morvane {

void UI_NumberLabel::SetLabelToPercentage(float to, float max) {
    const float fraction = max == 0.0f ? 0.0f : std::clamp(to / max, 0.0f, 1.0f);
    SetNumber(fraction);
}

} // namespace Morvane
