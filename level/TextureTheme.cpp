/*
 * Collects the renderers below the object once, at creation, and on each theme change swaps the
 * base texture of those that use the environment material. Renderers added later are not picked
 * up.
 */
#include "level/TextureTheme.h"

#include "platform/core/SceneObject.h"

#include <string_view>

namespace Morvane {

namespace {
constexpr std::string_view kTextureThemeEnvironment = "Environment";
}

int TextureTheme::PROPERTY_TEXTURE_ID() {
    static const int id = Engine::ShaderProperty::ToId("_BaseMap");
    return id;
}

void TextureTheme::OnCreated() {
    std::vector<Engine::Renderer*> renderers;
    Object().GetComponentsInChildren(renderers, true);
    _renderers.assign(renderers.begin(), renderers.end());
}

void TextureTheme::UpdateTheme(const LevelTheme& theme, LevelPrefab*) {
    if (_renderers.empty()) return;
    for (const Engine::Ref<Engine::Renderer>& ref : _renderers) {
        Engine::Renderer* renderer = ref.Get();
        // A renderer that is gone and one without a shared material both end up as null here and
        // are skipped.
        const Engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
        if (!material || material->Name() != kTextureThemeEnvironment) continue;
        // The renderer's other overrides (a tint, a flash) stay as they are.
        renderer->GetPropertyBlock(_propertyBlock);
        // Set between reading the block and writing it back, so only the texture entry is
        // replaced.
        _propertyBlock.SetTexture(PROPERTY_TEXTURE_ID(), theme.Texture);
        renderer->SetPropertyBlock(_propertyBlock);
    }
}

} // namespace Morvane
