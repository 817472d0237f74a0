#pragma once
#include "level/UpdatableTheme.h"
#include "platform/core/Handle.h"
#include "platform/render/MaterialOverrides.h"

#include <vector>

namespace Morvane {

// Paints the theme's ground texture onto every environment mesh below it: the renderers whose
// shared material is named exactly "Environment"; others keep their look.
class TextureTheme : public UpdatableTheme {
public:
    static int PROPERTY_TEXTURE_ID();

    using UpdatableTheme::UpdateTheme;
    void UpdateTheme(const LevelTheme& theme, LevelPrefab* level) override;

    const std::vector<Engine::Ref<Engine::Renderer>>& Renderers() const { return _renderers; }

    void OnCreated() override;

private:
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    Engine::MaterialPropertyBlock _propertyBlock;
};

} // namespace Morvane
