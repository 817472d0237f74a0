/*
 * Plays its sound on the up event of the button found on its own object when it is created.
 */
#include "audio/UI_ButtonUpVolumeResponse.h"

#include "platform/core/SceneObject.h"
#include "ui/UI_Button.h"

namespace Morvane {

void UI_ButtonUpVolumeResponse::OnCreated() {
    _button = Object().GetComponent<UI_Button>();
}

Engine::Event<>* UI_ButtonUpVolumeResponse::Source() {
    UI_Button* button = _button.Get();
    return button ? &button->OnUp() : nullptr;
}

} // namespace Morvane
