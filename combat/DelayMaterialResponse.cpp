/*
 * Turns an encounter's delay event into a colour flash. Creation looks up the parts not set by
 * hand, and enabling subscribes StartDelay to the event until the component is disabled.
 * StartDelay scales the settings' colour and lets the material response fade it back to its
 * starting colour.
 */
#include "combat/DelayMaterialResponse.h"

#include "combat/DamagedMaterialResponse.h"
#include "combat/MonsterEncounter.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void DelayMaterialResponse::SetEncounter(MonsterEncounter* encounter) {
    _encounter = encounter;
}

void DelayMaterialResponse::SetMaterialResponse(DamagedMaterialResponse* response) {
    _materialResponse = response;
}

void DelayMaterialResponse::OnCreated() {
    if (!_encounter) _encounter = Object().GetComponentInParent<MonsterEncounter>();
    // The flash usually sits on the monster's model, below this object.
    if (!_materialResponse)
        _materialResponse = Object().GetComponentInChildren<DamagedMaterialResponse>(true);
    // The parents are the last resort, searched only when nothing was found below.
    if (!_materialResponse) _materialResponse = Object().GetComponentInParent<DamagedMaterialResponse>();
}

void DelayMaterialResponse::OnEnabled() {
    Unsubscribe();
    MonsterEncounter* encounter = _encounter.Get();
    if (!encounter) return;
    _subscribed = encounter;
    _subscription = encounter->OnDelay().Add([this](float delay) { StartDelay(delay); }, this);
}

void DelayMaterialResponse::OnDisabled() {
    Unsubscribe();
}

void DelayMaterialResponse::Unsubscribe() {
    if (MonsterEncounter* encounter = _subscribed.Get()) encounter->OnDelay().Remove(_subscription);
    _subscribed = nullptr;
    _subscription = {};
}

void DelayMaterialResponse::StartDelay(float delay) {
    const MonsterEncounter* encounter = _encounter.Get();
    if (encounter && encounter->Unlocked) return;
    DamagedMaterialResponse* response = _materialResponse.Get();
    if (!_settings || !response) return;
    // Written into the shared settings object, so other holders of it see the new duration too.
    _settings->Duration = delay;
    const glm::vec4 from = _settings->From;
    // The factor brings the average to 20, or to -30 when black, and keeps the proportions. For
    // (0.2, 0.4, 0.6) the average is 0.4: brightened, k is 50 and gives (10, 20, 30); black, k is
    // -75 and gives (-15, -30, -45). Alpha is not scaled.
    const float average = (from.r + from.g + from.b) / 3.0f;
    // A black colour has no brightness to scale: it is flashed as it is.
    const float k = !(average > 1e-6f) ? 1.0f : _black ? (10.0f / average) * -3.0f : 20.0f / average;
    const glm::vec4 color(from.r * k, from.g * k, from.b * k, from.a);
    response->Begin(color, response->StartingColor(), delay, _settings->AnimationCurve);
}

} // namespace Morvane
