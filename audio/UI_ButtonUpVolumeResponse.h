#pragma once
#include "audio/SoundResponse.h"
#include "platform/core/Handle.h"

namespace Morvane {

class UI_Button;

// The click of a button, when the finger leaves it; the button is the one on the same object.
class UI_ButtonUpVolumeResponse : public SoundResponse {
public:
    void OnCreated() override;

protected:
    Engine::Event<>* Source() override;

private:
    Engine::Ref<UI_Button> _button;
};

} // namespace Morvane
