/*
 * Runs the base button's release first, then starts the fill on each bar whose handle still
 * resolves.
 */
#include "economy/UI_ProgressIncreaseButton.h"

#include "economy/UI_Progress.h"

namespace Morvane {

void UI_ProgressLerpIncreaseButton::InvokeUp() {
    UI_OLD_Button::InvokeUp();
    for (const Engine::Ref<UI_Progress>& label : _progressLabels)
        if (UI_Progress* progress = label.Get()) progress->LerpToFull();
}

} // namespace Morvane
