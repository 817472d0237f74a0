#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec4.hpp>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class ITextLabel;
class MainPhase;
class LevelBuilderPhase;
class RectTransformScalePopup;
class TMPColorPopup;
class WaitTime;

// The legendary level's banner: each time the ride begins on a legendary level it pops in, waits
// `_wait` seconds, then fades out; on any other level it is hidden.
class UI_BossLevelText : public Engine::Component {
public:
    Engine::Ref<MainPhase> _main;
    Engine::Ref<LevelBuilderPhase> _builder;
    Engine::Ref<ITextLabel> _text;
    Engine::Ref<Engine::SceneObject> _textObject;
    Engine::Ref<RectTransformScalePopup> _scale;
    Engine::Ref<TMPColorPopup> _textPopup;
    Engine::Ref<WaitTime> _waitTime;
    float _wait = 1.5f;
    float _colorFadeDuration = 0.5f;
    AnimationCurve _curve;
    Vector3AnimationSettings _scaleSettings;

    void Show();
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    glm::vec4 _starting{1.0f};
    Engine::Subscription _began;
};

} // namespace Morvane
