#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>

namespace Morvane {

class RectTransformScalePopup;
class RectTransformPositionPopup;

// How a button answers a press: down on the press, up on the release, each calling its completion
// when done (the button's press events wait for the up's).
class UI_ButtonAnimationResponse : public Engine::Component {
public:
    using Completed = std::function<void()>;
    virtual void AnimateDown(Completed onCompleted) = 0;
    virtual void AnimateUp(Completed onCompleted) = 0;
};

class UI_ButtonNullAnimationResponse : public UI_ButtonAnimationResponse {
public:
    void AnimateDown(Completed onCompleted) override;
    void AnimateUp(Completed onCompleted) override;
};

// Shrinks on the press and springs back on the release.
class UI_ButtonTransformScaleAnimationResponse : public UI_ButtonAnimationResponse {
public:
    Engine::Ref<RectTransformScalePopup> _popup;
    Vector3AnimationSettings _downSettings, _upSettings;
    void AnimateDown(Completed onCompleted) override;
    void AnimateUp(Completed onCompleted) override;
};

// Sinks on the press and rises on the release.
class UI_ButtonTransformPositionAnimationResponse : public UI_ButtonAnimationResponse {
public:
    Engine::Ref<RectTransformPositionPopup> _popup;
    Vector3AnimationSettings _downSettings, _upSettings;
    void AnimateDown(Completed onCompleted) override;
    void AnimateUp(Completed onCompleted) override;
};

// Three parts pop one after another on the press; the release snaps all three back at once.
class UI_Button3TransformScaleAnimationResponse : public UI_ButtonAnimationResponse {
public:
    Engine::Ref<RectTransformScalePopup> _popup, _popup2, _popup3;
    Vector3AnimationSettings _downSettings;
    void AnimateDown(Completed onCompleted) override;
    void AnimateUp(Completed onCompleted) override;

private:
    Completed _onCompleted;
};

} // namespace Morvane
