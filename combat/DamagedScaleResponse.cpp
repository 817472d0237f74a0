/*
 * Runs a scale animation as a routine on each hit. OnDamaged stops the running pop and starts a
 * new one, and Pop writes a blended scale each frame until its progress passes 1.
 */
#include "combat/DamagedScaleResponse.h"

#include "combat/Damageable.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Morvane {

void DamagedScaleResponse::SetPopup(Engine::SceneObject* popup) {
    _popup = popup;
}

Engine::SceneObject* DamagedScaleResponse::Popup() const {
    if (Engine::SceneObject* popup = _popup.Get()) return popup;
    const Damageable* damageable = GetDamageable();
    return damageable ? &damageable->Object() : nullptr;
}

void DamagedScaleResponse::OnCreated() {
    DamagedResponse::OnCreated();
    if (const Damageable* damageable = GetDamageable()) _startScale = damageable->Object().LocalScale();
}

void DamagedScaleResponse::OnDamaged(Damageable&) {
    const Engine::SceneObject* popup = Popup();
    if (!popup || !popup->ActiveInHierarchy() || !_settings) return;
    const Vector3AnimationSettings& settings = *_settings;
    // Relative scaling uses the damageable's starting scale, even when another object is the
    // popup.
    const glm::vec3 scale = relative ? _startScale : glm::vec3(1.0f);
    // A new pop replaces the running one, from its own start value.
    if (_pop) StopRoutine(_pop);
    _pop = {};
    // Raised before the start because a pop of no length finishes inside StartRoutine and clears
    // it; the finished id is then not stored below.
    _popping = true;
    const Engine::RoutineId id =
        StartRoutine(Pop(settings.From * scale, settings.To * scale, settings.Duration));
    if (_popping) _pop = id;
}

Engine::Routine DamagedScaleResponse::Pop(glm::vec3 from, glm::vec3 to, float duration) {
    float p = 0.0f;
    while (true) {
        // With a duration of 0.5 and frames of 0.1 seconds, progress grows by 0.2 per frame. A
        // duration of 0 lands just above 1, so the end scale is written once and the loop ends.
        p = duration > 0.0f ? p + DeltaTime() / duration : 1.0f + 1e-6f;
        const float k = std::clamp(_settings ? Evaluate(_settings->AnimationCurve, p) : p, 0.0f, 1.0f);
        if (Engine::SceneObject* popup = Popup()) popup->SetLocalScale(glm::mix(from, to, k));
        if (p > 1.0f) break;
        co_await Engine::NextFrame();
    }
    _pop = {};
    _popping = false;
}

} // namespace Morvane
