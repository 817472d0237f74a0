#pragma once
#include "platform/core/Component.h"

namespace Morvane {

// Spins its object about its own forward axis while switched on.
class AutoRotate : public Engine::Component {
public:
    float RotateSpeed = 360.0f; // degrees per second
    bool RunOnStart = false;

    void Toggle(bool toggled) { isEnabled = toggled; }
    bool IsOn() const { return isEnabled; }

    void OnStart() override;
    void OnUpdate() override;

private:
    bool isEnabled = false;
};

} // namespace Morvane
