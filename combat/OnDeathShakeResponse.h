#pragma once
#include "combat/OnDeathResponse.h"

#include <memory>

namespace Morvane {

struct ShakePreset;

// Shakes the camera when the fighter dies.
class OnDeathShakeResponse : public OnDeathResponse {
public:
    void SetPreset(std::shared_ptr<const ShakePreset> preset) { _preset = std::move(preset); }

protected:
    void OnDeath() override;

private:
    std::shared_ptr<const ShakePreset> _preset;
};

} // namespace Morvane
