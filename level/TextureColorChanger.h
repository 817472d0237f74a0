#pragma once
#include "data/GradientKey.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/MaterialOverrides.h"

namespace Morvane {

// Tints the first renderer below it with a colour picked from a gradient, through the renderer's
// own override block so the shared material stays untouched. The tap-road markers use it.
class TextureColorChanger : public Engine::Component {
public:
    static int PROPERTY_COLOR_ID();

    // The gradient's colour at `percentage` becomes the renderer's "_BaseColor"; the block taken
    // from the renderer when created keeps whatever else it already overrode.
    void SetColors(float percentage, const GradientKeys& gradient);

    Engine::Renderer* GetRenderer() const { return _renderer.Get(); }

    void OnCreated() override;

private:
    Engine::Ref<Engine::Renderer> _renderer;
    Engine::MaterialPropertyBlock _propertyBlock;
};

} // namespace Morvane
