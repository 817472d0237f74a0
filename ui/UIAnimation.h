#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Morvane {

// Shows and hides one piece of interface. This base does it the plainest way: showing activates
// the visual object (its own object unless another is given) and hiding deactivates it, calling the
// completion action first. The animated kinds (scale, position and colour popups) override it.
class UIAnimation : public Engine::Component {
public:
    using Completed = std::function<void()>;

    virtual void Show(const Completed& onCompleted = {});
    virtual void Hide(const Completed& onCompleted = {});
    virtual void HideInstantly();
    virtual void ShowInstantly();

    void SetVisualObject(Engine::SceneObject* visual);

protected:
    Engine::SceneObject& VisualObject() const;

private:
    Engine::Ref<Engine::SceneObject> _visualObject;
};

} // namespace Morvane

#include "combat/AnimationSettings.h"
#include <vector>

namespace Morvane {

class ImageColorPopup;
class RectTransformScalePopup;
class RectTransformPositionPopup;
class TMPColorPopup;

// Shows or hides every member in order, each without a completion action. Its own completion
// action is called too, once all members have been started (a composite that never reported would
// leave a button waiting on it for ever).
class UIAnimationComposite : public UIAnimation {
public:
    void SetAnimations(std::vector<Engine::Ref<UIAnimation>> animations) {
        _animations = std::move(animations);
    }
    void Show(const Completed& onCompleted = {}) override;
    void Hide(const Completed& onCompleted = {}) override;
    void HideInstantly() override;
    void ShowInstantly() override;

private:
    std::vector<Engine::Ref<UIAnimation>> _animations;
};

// The plain kind by its own name: activates or deactivates the visual object.
class UIAnimationDisable : public UIAnimation {};

// Shows and hides by a colour popup of an image.
class UIAnimationImageColorPopup : public UIAnimation {
public:
    Engine::Ref<ImageColorPopup> _colorPopup;
    ColorAnimationSettings _showSettings, _hideSettings;
    void Show(const Completed& onCompleted = {}) override;
    void Hide(const Completed& onCompleted = {}) override;
    void HideInstantly() override;
    void ShowInstantly() override;
};

// Shows and hides by a scale popup.
class UIAnimationRectScalePopup : public UIAnimation {
public:
    Engine::Ref<RectTransformScalePopup> _scalePopup;
    Vector3AnimationSettings _showSettings, _hideSettings;
    void Show(const Completed& onCompleted = {}) override;
    void Hide(const Completed& onCompleted = {}) override;
    void HideInstantly() override;
    void ShowInstantly() override;
};

// Shows and hides by a position popup.
class UIAnimationRectTransformPopup : public UIAnimation {
public:
    Engine::Ref<RectTransformPositionPopup> _positionPopup;
    Vector3AnimationSettings _showSettings, _hideSettings;
    void Show(const Completed& onCompleted = {}) override;
    void Hide(const Completed& onCompleted = {}) override;
    void HideInstantly() override;
    void ShowInstantly() override;
};

// Shows and hides by a colour popup of a text label.
class UIAnimationTMPColorPopup : public UIAnimation {
public:
    Engine::Ref<TMPColorPopup> _colorPopup;
    ColorAnimationSettings _showSettings, _hideSettings;
    void Show(const Completed& onCompleted = {}) override;
    void Hide(const Completed& onCompleted = {}) override;
    void HideInstantly() override;
    void ShowInstantly() override;
};

} // namespace Morvane
