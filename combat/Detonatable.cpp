/*
 * Keeps an explosive in the detonator's register from enabling until it is disabled or detonated.
 */
#include "combat/Detonatable.h"

#include "combat/Detonator.h"
#include "combat/Explodable.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Detonatable::SetExplodable(Explodable* explodable) {
    _explodable = explodable;
}

void Detonatable::Detonate() {
    if (Explodable* explodable = _explodable.Get()) explodable->Explode();
    Leave();
}

void Detonatable::OnCreated() {
    if (!_explodable) _explodable = Object().GetComponent<Explodable>();
}

void Detonatable::OnEnabled() {
    Detonator* detonator = Detonator::Instance();
    // With no detonator at this moment it stays unlisted until it is enabled again.
    if (!detonator) return;
    _detonator = detonator;
    detonator->Add(*this);
}

void Detonatable::OnDisabled() {
    Leave();
}

void Detonatable::Leave() {
    if (Detonator* detonator = _detonator.Get()) detonator->Remove(*this);
    // Cleared so that a second Leave does nothing, as when the explosion disables this object
    // during Detonate.
    _detonator = nullptr;
}

} // namespace Morvane
