#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane {

class Unlockable;
class UI_Tab;
class UI_ToggleButton;
class UI_UnlockableState;

// One hand-placed unlockable card of the unlockables panel: its states decide each showing which
// look it has, and the current one animates during its tab's routine.
class UI_Unlockable : public Engine::Component {
public:
    std::shared_ptr<Unlockable> _unlockable;
    // The collection's asset the card stands for, looked up when `_unlockable` is not set.
    std::string _assetName;
    Engine::Ref<UI_ToggleButton> _button;
    std::vector<Engine::Ref<UI_UnlockableState>> _states;

    void Initialize(UI_Tab* tab);
    // Every state prepares; true when the card has something to animate.
    bool Prepare();
    Engine::Routine Co_Begin();
    void Set(UI_UnlockableState* state);
    UI_UnlockableState* Current() const { return _state.Get(); }
    void Interactable(bool interactable);
    // Rides the card's unlockable (bound to a press in the screen's data).
    void InnerRiding();

private:
    Engine::Ref<UI_UnlockableState> _state;
};

} // namespace Morvane
