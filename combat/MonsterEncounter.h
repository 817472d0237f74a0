#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"

namespace Morvane {

// Stand-in for a monster encounter until the encounters are built: only its numbered label ("num
// of total", shown on a world-space canvas that faces the given camera), recorded so that the
// level instance's numbering can be seen.
class MonsterEncounter : public Engine::Component {
public:
    // The camera the label canvas faces.
    Engine::Camera* LabelCamera() const { return _labelCamera.Get(); }
    void SetLabelCamera(Engine::Camera* camera) { _labelCamera = camera; }

    void UpdateLabel(int num, int total) {
        _labelNumber = num;
        _labelTotal = total;
        ++_labelUpdates;
    }

    int LabelNumber() const { return _labelNumber; }
    int LabelTotal() const { return _labelTotal; }
    int LabelUpdates() const { return _labelUpdates; }

private:
    Engine::Ref<Engine::Camera> _labelCamera;
    int _labelNumber = 0;
    int _labelTotal = 0;
    int _labelUpdates = 0;
};

} // namespace Morvane
