#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace Morvane {

class ITextLabel;
class RectTransformScalePopup;
class TMPColorPopup;

// Pops its element every time it is enabled.
class OnEnableScalePopup : public Engine::Component {
public:
    Engine::Ref<RectTransformScalePopup> _popup;
    Vector3AnimationSettings _settings;
    void OnEnabled() override;
};

// Fades its text in from transparent every time it is enabled.
class OnEnableTMPColorPopup : public Engine::Component {
public:
    Engine::Ref<TMPColorPopup> _popup;
    Engine::Ref<ITextLabel> _text;
    float _duration = 0.3f;
    AnimationCurve _curve;
    void OnCreated() override;
    void OnEnabled() override;

private:
    glm::vec4 _starting{1.0f};
};

// Pulses the scale of its rectangle between From and To for as long as it is enabled.
class RectTransformScaleLoop : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> _transform;
    Vector3AnimationSettings _settings;
    void Begin(const Vector3AnimationSettings& settings);
    void TryStop();
    void OnEnabled() override { Begin(_settings); }
    void OnDisabled() override { TryStop(); }

private:
    Engine::Routine Run(Vector3AnimationSettings settings);
    Engine::RoutineId _routine;
};

} // namespace Morvane
