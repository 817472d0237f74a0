#pragma once
#include "combat/DamagedResponse.h"

#include <memory>

namespace Morvane {

struct ShakePreset;

// On every hit: a short haptic pulse on the phone, then a camera shake.
class DamagedShakeResponse : public DamagedResponse {
public:
    // --- editor data: the shake; none shakes nothing (the pulse still comes).
    void SetPreset(std::shared_ptr<const ShakePreset> preset) { _preset = std::move(preset); }

    void OnCreated() override;

protected:
    void OnDamaged(Damageable& damageable) override;

private:
    std::shared_ptr<const ShakePreset> _preset;
};

} // namespace Morvane
