#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class SceneObject;
class Graphic;
} // namespace Engine

namespace Morvane {

class ITextLabel;

using PopupCompleted = std::function<void()>;

// The popups: each animates one property of one object from a start value to an end value over a
// duration, shaped by a curve, one step a frame in a timed routine (the first step runs at once),
// and calls its completion action once the time has run out. A new start replaces a running one
// at once, without the old one's completion; stopping leaves the property where it is. The curve
// is clamped to 0..1 at every step, and the last step is the one just past the end.

// The local scale of a screen rectangle (its object's scale, which the canvas draws about the pivot).
class RectTransformScalePopup : public Engine::Component {
public:
    bool ShouldPop = true; // false: no animation, the completion at once
    Engine::Event<>& OnBegin() { return _onBegin; }
    void SetTransform(Engine::SceneObject* transform) { _transform = transform; }
    Engine::SceneObject& Transform() const;

    void Begin(const Vector3AnimationSettings& settings, PopupCompleted onCompleted = {});
    void BeginPopup(glm::vec3 from, glm::vec3 to, float duration, const AnimationCurve& curve,
                    PopupCompleted onCompleted = {});
    void StopAnimation();
    void ResetTo1();
    void BeginPopupInstantly(const Vector3AnimationSettings& settings);
    bool Running() const { return static_cast<bool>(_routine); }

private:
    Engine::Routine Run(glm::vec3 from, glm::vec3 to, float duration, AnimationCurve curve,
                        PopupCompleted done);
    Engine::Event<> _onBegin;
    Engine::Ref<Engine::SceneObject> _transform;
    Engine::RoutineId _routine;
};

// The local scale of its own object; ends quietly when the object is not itself active.
class TransformScalePopup : public Engine::Component {
public:
    void Begin(const Vector3AnimationSettings& settings, PopupCompleted onCompleted = {},
               bool relative = false, glm::vec3 relativeValue = glm::vec3(1.0f));
    void Begin(glm::vec3 from, glm::vec3 to, float duration, const AnimationCurve& curve,
               PopupCompleted onCompleted = {});
    void Stop();
    void SetToOne();
    void BeginPopupInstantly(const Vector3AnimationSettings& settings);
    void OnDisabled() override { Stop(); }

private:
    Engine::Routine Run(glm::vec3 from, glm::vec3 to, float duration, AnimationCurve curve,
                        PopupCompleted done);
    Engine::RoutineId _routine;
};

// The local position of a screen rectangle (its anchored position; an object without a rectangle:
// its local position). Starts only on an object active in the hierarchy.
class RectTransformPositionPopup : public Engine::Component {
public:
    void BeginPopup(const Vector3AnimationSettings& settings, PopupCompleted onCompleted = {});
    void BeginPopup(glm::vec3 from, glm::vec3 to, float duration, const AnimationCurve& curve,
                    PopupCompleted onCompleted = {});
    void StopAnimation();
    void BeginPopupInstantly(const Vector3AnimationSettings& settings);
    static void SetPosition(Engine::SceneObject& object, glm::vec3 position);
    static glm::vec3 Position(const Engine::SceneObject& object);

private:
    Engine::Routine Run(glm::vec3 from, glm::vec3 to, float duration, AnimationCurve curve,
                        PopupCompleted done);
    Engine::RoutineId _routine;
};

// The colour of an image (all four channels, the factor clamped to 0..1).
class ImageColorPopup : public Engine::Component {
public:
    void SetImage(Engine::Graphic* image);
    glm::vec4 StartingColor() const { return _startingColor; }
    void BeginPopup(const ColorAnimationSettings& settings, PopupCompleted onCompleted = {});
    void BeginPopup(glm::vec4 from, glm::vec4 to, float duration, const AnimationCurve& curve,
                    PopupCompleted onCompleted = {});
    void StopAnimation();
    void BeginPopupInstantly(const ColorAnimationSettings& settings);
    void OnCreated() override;

private:
    Engine::Routine Run(glm::vec4 from, glm::vec4 to, float duration, AnimationCurve curve,
                        PopupCompleted done);
    Engine::Ref<Engine::Graphic> _image;
    glm::vec4 _startingColor{1.0f};
    Engine::RoutineId _routine;
};

// The colour of a text label.
class TMPColorPopup : public Engine::Component {
public:
    void SetText(ITextLabel* text);
    void BeginPopup(const ColorAnimationSettings& settings, PopupCompleted onCompleted = {});
    void BeginPopup(glm::vec4 from, glm::vec4 to, float duration, const AnimationCurve& curve,
                    PopupCompleted onCompleted = {});
    void StopAnimation();
    void BeginPopupInstantly(const ColorAnimationSettings& settings);
    void OnCreated() override;

private:
    Engine::Routine Run(glm::vec4 from, glm::vec4 to, float duration, AnimationCurve curve,
                        PopupCompleted done);
    Engine::Ref<ITextLabel> _text;
    Engine::RoutineId _routine;
};

// The factor of a popup step: the curve at p, clamped to 0..1.
float PopupFactor(const AnimationCurve& curve, float p);

} // namespace Morvane
