/*
 * Colours one renderer by writing a gradient sample into a property block that is filled at
 * creation and reused for each tint.
 */
#include "level/TextureColorChanger.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

int TextureColorChanger::PROPERTY_COLOR_ID() {
    // The name is resolved on the first call only; later calls reuse the id.
    static const int id = Engine::ShaderProperty::ToId("_BaseColor");
    return id;
}

void TextureColorChanger::OnCreated() {
    _renderer = Object().GetComponentInChildren<Engine::Renderer>(true);
    if (const Engine::Renderer* renderer = _renderer.Get()) renderer->GetPropertyBlock(_propertyBlock);
}

void TextureColorChanger::SetColors(float percentage, const GradientKeys& gradient) {
    Engine::Renderer* renderer = _renderer.Get();
    // Without a live renderer the call does nothing.
    if (!renderer) return;
    _propertyBlock.SetColor(PROPERTY_COLOR_ID(), EvaluateGradient(gradient, percentage));
    renderer->SetPropertyBlock(_propertyBlock);
}

} // namespace Morvane
