/*
 * Gives the base class the scale pop-up's begin event, or null when no pop-up is held.
 */
#include "audio/OnRectTransformScalePopupSoundResponse.h"

#include "ui/Popups.h"

namespace Morvane {

void OnRectTransformScalePopupSoundResponse::SetPopup(RectTransformScalePopup* popup) {
    _popup = popup;
}

Engine::Event<>* OnRectTransformScalePopupSoundResponse::Source() {
    RectTransformScalePopup* popup = _popup.Get();
    return popup ? &popup->OnBegin() : nullptr;
}

} // namespace Morvane
