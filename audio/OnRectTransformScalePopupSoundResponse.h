#pragma once
#include "audio/SoundResponse.h"
#include "platform/core/Handle.h"

namespace Morvane {

class RectTransformScalePopup;

// A sound each time an interface element's scale pop-up begins.
class OnRectTransformScalePopupSoundResponse : public SoundResponse {
public:
    void SetPopup(RectTransformScalePopup* popup);

protected:
    Engine::Event<>* Source() override;

private:
    Engine::Ref<RectTransformScalePopup> _popup;
};

} // namespace Morvane
