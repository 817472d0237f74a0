#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine {
class RectTransform;
}

namespace Morvane {

// Fits a 3D object to an interface rectangle: every frame its scale is `_percentageFromCorners`
// of the rectangle's height, and it stands centred below the rectangle's middle, pushed back.
class SetScaleToUI : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    float _percentageFromCorners = 0.9f;
    void Apply();
    void OnUpdate() override { Apply(); }
};

} // namespace Morvane
