/*
 * Each of the four calls walks the list from front to back and passes itself on to every animation
 * that still exists; an entry whose component is gone is skipped.
 */
#include "flow/UI_Phase.h"

#include "ui/UIAnimation.h"

namespace Morvane {

void UI_Phase::Show() {
    for (const auto& animation : _animations)
        if (UIAnimation* a = animation.Get()) a->Show();
}

void UI_Phase::Hide() {
    for (const auto& animation : _animations)
        if (UIAnimation* a = animation.Get()) a->Hide();
}

void UI_Phase::ShowInstantly() {
    for (const auto& animation : _animations)
        if (UIAnimation* a = animation.Get()) a->ShowInstantly();
}

void UI_Phase::HideInstantly() {
    for (const auto& animation : _animations)
        if (UIAnimation* a = animation.Get()) a->HideInstantly();
}

} // namespace Morvane
