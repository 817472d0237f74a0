#include "combat/DamagedMaterialResponse.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Morvane {

namespace {
// The colour scaled so that its red, green and blue average `brightness`; alpha is kept. A black
// colour has no brightness to scale and stays as it is (scaling it would give no number at all).
glm::vec4 WithBrightness(const glm::vec4& color, float brightness) {
    const float average = (color.r + color.g + color.b) / 3.0f;
    if (!(average > 1e-6f)) return color;
    const float k = brightness / average;
    return {color.r * k, color.g * k, color.b * k, color.a};
}
} // namespace

int DamagedMaterialResponse::PROPERTY_COLOR_ID() {
    static const int id = Engine::ShaderProperty::ToId("_BaseColor");
    return id;
}

int DamagedMaterialResponse::PROPERTY_EMISSION_ID() {
    static const int id = Engine::ShaderProperty::ToId("_EmissionColor");
    return id;
}

void DamagedMaterialResponse::SetRenderer(Engine::Renderer* renderer) {
    _renderer = renderer;
    ReserveFlash();
}

void DamagedMaterialResponse::ReserveFlash() {
    // The flash sets one colour and copies it to the renderer every frame it runs: room for it is
    // made as the response is built, so a hit takes nothing from the heap.
    _block.Reserve(kFlashValues);
    if (Engine::Renderer* renderer = _renderer.Get()) renderer->ReservePropertyBlock(kFlashValues);
}

void DamagedMaterialResponse::OnCreated() {
    DamagedResponse::OnCreated();
    if (!_renderer) _renderer = Object().GetComponentInChildren<Engine::Renderer>(true);
    ReserveFlash();
    const Engine::Renderer* renderer = _renderer.Get();
    const Engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    if (material) _startingColor = material->Properties().GetColor(PROPERTY_COLOR_ID(), glm::vec4(1.0f));
}

void DamagedMaterialResponse::OnDamaged(Damageable&) {
    if (!Object().ActiveInHierarchy() || !_settings) return;
    const ColorAnimationSettings& settings = *_settings;
    const glm::vec4 from = _intensity ? WithBrightness(settings.From, 10.0f) : settings.From;
    Begin(from, _startingColor, settings.Duration, settings.AnimationCurve);
}

void DamagedMaterialResponse::Begin(const glm::vec4& from, const glm::vec4& to, float duration,
                                    const AnimationCurve& curve) {
    TryStop();
    _curve = curve;
    // A flash of no length ends inside StartRoutine; its id is only kept while it runs.
    _flashing = true;
    const Engine::RoutineId id = StartRoutine(Flash(from, to, duration));
    if (_flashing) _flash = id;
}

void DamagedMaterialResponse::Begin(const ColorAnimationSettings& settings) {
    Begin(settings.From, settings.To, settings.Duration, settings.AnimationCurve);
}

void DamagedMaterialResponse::TryStop() {
    if (_flash) StopRoutine(_flash);
    _flash = {};
    _flashing = false;
}

Engine::Routine DamagedMaterialResponse::Flash(glm::vec4 from, glm::vec4 to, float duration) {
    float t = 0.0f;
    while (true) {
        // A flash of no length shows its end at once instead of dividing by zero.
        t = duration > 0.0f ? t + DeltaTime() / duration : 1.0f + 1e-6f;
        const float k = std::clamp(Evaluate(_curve, t), 0.0f, 1.0f);
        Apply(glm::mix(from, to, k));
        if (t > 1.0f) break;
        co_await Engine::NextFrame();
    }
    _flash = {};
    _flashing = false;
}

void DamagedMaterialResponse::Apply(const glm::vec4& color) {
    _block.SetColor(_intensity ? PROPERTY_EMISSION_ID() : PROPERTY_COLOR_ID(), color);
    if (Engine::Renderer* renderer = _renderer.Get()) renderer->SetPropertyBlock(_block);
}

} // namespace Morvane
