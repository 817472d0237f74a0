#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Image;
}

namespace Morvane {

class UIAnimation;
class UI_NumberLabel;
class WaitTime;

// While enabled, every value its label shows plays its animation's show.
class LabelAnimationResponse : public Engine::Component {
public:
    Engine::Ref<UI_NumberLabel> _label;
    Engine::Ref<UIAnimation> _animation;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription _subscription;
};

// A health bar's delayed damage: on a hit the fill first stays at the health before it, then after
// `_waitAmount` seconds drops to the newest health; hits during the wait only update where it drops
// to. It listens to any (current, previous) fraction event: a world health bar's or the boss's.
class LabelFillDelayResponse : public Engine::Component {
public:
    using Source = Engine::Event<float, float>;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<WaitTime> _wait;
    float _waitAmount = 0.75f;

    // The event to follow while enabled; it must outlive this component's subscription.
    void SetSource(Source* source);
    void Updated(float current, float previous);
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Source* _source = nullptr;
    Engine::Subscription _subscription;
    float _current = 1.0f;
    float _previous = 1.0f;
};

} // namespace Morvane
