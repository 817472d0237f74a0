#pragma once
#include "flow/ITextLabel.h"
#include "flow/Stopwatch.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/vec4.hpp>

namespace Morvane {

// Turns the countdown's text to an alarm colour once it reaches `_redAt` or below.
class StopwatchColorResponse : public Engine::Component {
public:
    void SetWatch(Stopwatch* watch) { _watch = watch; }
    void SetLabel(ITextLabel* text) { _text = text; }
    void SetColor(const glm::vec4& color) { _color = color; }
    void SetRedAt(int redAt) { _redAt = redAt; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Updated(int shown);

    Engine::Ref<Stopwatch> _watch;
    Engine::Ref<ITextLabel> _text;
    glm::vec4 _color{1.0f, 0.0f, 0.0f, 1.0f};
    int _redAt = 5;
    glm::vec4 _starting{1.0f};
    Engine::Subscription _subscription;
    Engine::Ref<Stopwatch> _subscribed; // the watch _subscription belongs to
};

} // namespace Morvane
