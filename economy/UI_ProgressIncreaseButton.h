#pragma once
#include "ui/UI_OLD_Button.h"

#include <vector>

namespace Morvane {

class UI_Progress;

// The increase button of a progress (a plain old-style button; what it counts listens to it).
class UI_ProgressIncreaseButton : public UI_OLD_Button {};

// An increase button that, once released, fills each of its bars from empty to full.
class UI_ProgressLerpIncreaseButton : public UI_OLD_Button {
public:
    std::vector<Engine::Ref<UI_Progress>> _progressLabels;
    void InvokeUp() override;
};

} // namespace Morvane
