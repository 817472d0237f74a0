#pragma once
#include "economy/CurrencyKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Morvane {

// The key display: one icon per key slot, a held key at full strength, an empty slot faded to
// `_transparency`. Follows the key balance while enabled.
class UI_CurrencyKeys : public Engine::Component {
public:
    void SetImages(std::vector<Engine::Image*> images) {
        _images.clear();
        for (Engine::Image* image : images)
            _images.emplace_back(image);
    }
    float _transparency = 0.7f;

    void OnEnabled() override {
        CurrencyKeys* keys = CurrencyKeys::Instance();
        if (!keys) return;
        _subscribedTo = keys;
        _subscription =
            keys->OnUpdated().Add([this](CurrencyKeys& updated) { UpdateLabel(updated.Currency()); }, this);
        UpdateLabel(keys->Currency());
    }
    void OnDisabled() override {
        if (CurrencyKeys* keys = _subscribedTo.Get()) keys->OnUpdated().Remove(_subscription);
        _subscription = {};
    }
    void UpdateLabel(int held) {
        for (std::size_t i = 0; i < _images.size(); ++i) {
            Engine::Image* image = _images[i].Get();
            if (!image) continue;
            const bool full = static_cast<int>(i) < held;
            glm::vec4 color = image->Color();
            color.a = full ? 1.0f : _transparency;
            // An empty slot is also greyed, so it reads as empty on any background.
            const glm::vec3 tint = full ? glm::vec3(1.0f) : glm::vec3(0.35f, 0.35f, 0.4f);
            color.r = tint.r;
            color.g = tint.g;
            color.b = tint.b;
            if (image->Color() != color) image->SetColor(color);
        }
    }

private:
    std::vector<Engine::Ref<Engine::Image>> _images;
    Engine::Ref<CurrencyKeys> _subscribedTo;
    Engine::Subscription _subscription;
};

} // namespace Morvane
