/*
 * Listens to the shared multiplier while enabled and recolours the segment's label when its match
 * with that value changes.
 */
#include "combat/LandingStripHighlight.h"

#include "combat/LandingStripSegment.h"
#include "flow/ITextLabel.h"

namespace Morvane {

void LandingStripHighlight::OnEnabled() {
    Engine::ObservableValue<int>* multiplier = _multiplier.Get();
    if (!multiplier || _listening) return;
    _listening = true;
    multiplier->OnValueChanged().Add([this](int value) { Refresh(value); }, this);
    // The event tells only of later changes, so the value already there is applied by hand.
    Refresh(multiplier->Get());
}

void LandingStripHighlight::OnDisabled() {
    if (!_listening) return;
    _listening = false;
    if (Engine::ObservableValue<int>* multiplier = _multiplier.Get())
        multiplier->OnValueChanged().RemoveOwner(this);
}

void LandingStripHighlight::Refresh(int shared) {
    const LandingStripSegment* segment = _segment.Get();
    // A shared value of 1 lights nothing, not even a segment numbered 1.
    const bool lit = segment && shared > 1 && shared == segment->Multiplier();
    if (lit == _lit) return;
    _lit = lit;
    if (ITextLabel* text = segment ? segment->MultiplierText() : nullptr)
        text->SetColor(lit ? litColor : restColor);
}

} // namespace Morvane
