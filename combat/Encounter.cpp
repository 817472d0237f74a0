/*
 * Hides its visuals on creation and, while enabled, turns the detector's find into a call to
 * Begin, which derived classes implement. Nothing here calls Show; that is left to them or to
 * callers.
 */
#include "combat/Encounter.h"

#include "combat/EncounterDetector.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Encounter::SetDetector(EncounterDetector* detector) {
    _detector = detector;
}

void Encounter::Show() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(true);
}

void Encounter::Hide() {
    if (Engine::SceneObject* visuals = _visuals.Get()) visuals->SetActive(false);
}

void Encounter::OnCreated() {
    if (!_detector) _detector = Object().GetComponentInChildren<EncounterDetector>(true);
    Hide();
}

void Encounter::OnEnabled() {
    EncounterDetector* detector = _detector.Get();
    if (!detector) return;
    // Remembered apart from _detector: SetDetector may replace that one while enabled, and
    // OnDisabled must remove the subscription from the detector that holds it.
    _listened = detector;
    _foundSubscription = detector->OnFound().Add([this](Character& character) { Begin(character); }, this);
}

void Encounter::OnDisabled() {
    if (EncounterDetector* detector = _listened.Get()) detector->OnFound().Remove(_foundSubscription);
    _listened = nullptr;
    _foundSubscription = {};
}

} // namespace Morvane
