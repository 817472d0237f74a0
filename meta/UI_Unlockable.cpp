/*
 * Hands one unlockable to a set of states and keeps one of them current. Initialize comes first,
 * so that the states have their item; Set then switches between them, and Co_Begin waits for the
 * current one's animation.
 */
#include "meta/UI_Unlockable.h"
#include "meta/UI_Unlockables.h"

#include "meta/MetaAssets.h"
#include "meta/UI_UnlockableState.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "ui/UI_ToggleButton.h"

namespace Morvane {

void UI_Unlockable::Initialize(UI_Tab* tab) {
    // An unlockable already present wins over the asset name; if neither gives one, the states
    // receive null.
    if (!_unlockable && !_assetName.empty())
        if (const Unlockables* collection = Unlockables::Instance())
            if (const auto& catalogue = collection->GetMetaAssets())
                _unlockable = catalogue->FindAsset(_assetName);
    for (const Engine::Ref<UI_UnlockableState>& state : _states)
        if (UI_UnlockableState* s = state.Get()) s->Initialize(_unlockable, this, tab);
}

bool UI_Unlockable::Prepare() {
    bool any = false;
    // The call stands left of the ||, so each state is prepared even after another returned true.
    for (const Engine::Ref<UI_UnlockableState>& state : _states)
        if (UI_UnlockableState* s = state.Get()) any = s->Prepare() || any;
    return any;
}

void UI_Unlockable::Set(UI_UnlockableState* state) {
    // The old state ends before the new one begins; passing null leaves no current state.
    if (UI_UnlockableState* current = _state.Get()) current->End();
    _state = state;
    if (state) state->Begin();
}

Engine::Routine UI_Unlockable::Co_Begin() {
    if (UI_UnlockableState* state = _state.Get()) co_await state->Co_Animate();
}

void UI_Unlockable::Interactable(bool interactable) {
    if (UI_ToggleButton* button = _button.Get()) button->Interactable = interactable;
}

void UI_Unlockable::InnerRiding() {
    if (_unlockable) _unlockable->Ride();
}

} // namespace Morvane
