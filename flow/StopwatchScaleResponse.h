#pragma once
#include "combat/AnimationSettings.h"
#include "flow/Stopwatch.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Morvane {

class RectTransformScalePopup;

// Pops the countdown's number each time it shows a new one.
class StopwatchScaleResponse : public Engine::Component {
public:
    void SetWatch(Stopwatch* watch) { _watch = watch; }
    void SetPopup(RectTransformScalePopup* popup) { _popup = popup; }
    void SetSettings(const Vector3AnimationSettings& settings) { _settings = settings; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Stopwatch> _watch;
    Engine::Ref<RectTransformScalePopup> _popup;
    Vector3AnimationSettings _settings{0.25f, glm::vec3(1.3f), glm::vec3(1.0f), {}};
    Engine::Subscription _subscription;
    Engine::Ref<Stopwatch> _subscribed; // the watch _subscription belongs to
};

} // namespace Morvane
