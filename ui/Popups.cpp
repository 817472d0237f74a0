/*
 * Runs timed changes of scale, position and colour. The overloads taking settings pass on to those
 * with separate values, which stop a running routine, give up on an inactive object and otherwise
 * start Run. Run adds PopupStep to its progress, writes the value blended by PopupFactor, waits a
 * frame and repeats until progress exceeds 1, then calls the completion. Each popup keeps its
 * routine's id in _routine, through which a new start or a stop reaches it.
 */
#include "ui/Popups.h"

#include "flow/ITextLabel.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Morvane {

// A curve that overshoots to 1.1 gives 1, so the blended value does not go past its end point.
float PopupFactor(const AnimationCurve& curve, float p) {
    return std::clamp(Evaluate(curve, p), 0.0f, 1.0f);
}

namespace {
// One step's progress: frame time over the duration (a duration of nothing ends at once).
float PopupStep(const Engine::Component& c, float duration) {
    // 2 rather than 1, because the loops end only on p > 1: at exactly 1 they would take another
    // step.
    return duration > 0.0f ? c.DeltaTime() / duration : 2.0f;
}
} // namespace

// --- RectTransformScalePopup

Engine::SceneObject& RectTransformScalePopup::Transform() const {
    if (Engine::SceneObject* t = _transform.Get()) return *t;
    return Object();
}

void RectTransformScalePopup::Begin(const Vector3AnimationSettings& s, PopupCompleted onCompleted) {
    BeginPopup(s.From, s.To, s.Duration, s.AnimationCurve, std::move(onCompleted));
}

void RectTransformScalePopup::BeginPopup(glm::vec3 from, glm::vec3 to, float duration,
                                         const AnimationCurve& curve, PopupCompleted onCompleted) {
    // Here the completion is called though no scale is written and a running popup is not stopped;
    // on an inactive object, below, it is dropped instead.
    if (!ShouldPop) {
        if (onCompleted) onCompleted();
        return;
    }
    StopAnimation();
    if (!Object().ActiveInHierarchy()) return;
    _routine = StartRoutine(Run(from, to, duration, curve, std::move(onCompleted)));
}

// Takes its arguments by value: the routine outlives the Begin call, so a reference to the
// caller's curve could dangle.
Engine::Routine RectTransformScalePopup::Run(glm::vec3 from, glm::vec3 to, float duration,
                                             AnimationCurve curve, PopupCompleted done) {
    // Raised before the target is looked up, so a listener can still change it with SetTransform.
    _onBegin.Raise();
    Engine::SceneObject& t = Transform();
    float p = 0.0f;
    while (true) {
        // With duration 0.25 and 0.1 s frames p goes 0.4, 0.8, 1.2; the third step is the last,
        // and the completion follows one frame later.
        p += PopupStep(*this, duration);
        t.SetLocalScale(from + (to - from) * PopupFactor(curve, p));
        co_await Engine::NextFrame();
        if (p > 1.0f) break;
    }
    // Cleared before the completion, which may start the next popup: clearing afterwards would
    // lose the new routine's id.
    _routine = {};
    if (done) done();
}

void RectTransformScalePopup::StopAnimation() {
    // Run itself makes the completion call, so a stopped popup does not complete.
    StopRoutine(_routine);
}

void RectTransformScalePopup::ResetTo1() {
    Transform().SetLocalScale(glm::vec3(1.0f));
}

// Calls no completion and leaves a running popup going, which writes over this scale at its next
// step; call StopAnimation first if one may be running.
void RectTransformScalePopup::BeginPopupInstantly(const Vector3AnimationSettings& s) {
    Transform().SetLocalScale(s.To);
}

// --- TransformScalePopup

void TransformScalePopup::Begin(const Vector3AnimationSettings& s, PopupCompleted onCompleted, bool relative,
                                glm::vec3 relativeValue) {
    glm::vec3 from = s.From, to = s.To;
    // Multiplies axis by axis: 0 to 1.2 with a relativeValue of 2 becomes 0 to 2.4.
    if (relative) {
        from *= relativeValue;
        to *= relativeValue;
    }
    Begin(from, to, s.Duration, s.AnimationCurve, std::move(onCompleted));
}

void TransformScalePopup::Begin(glm::vec3 from, glm::vec3 to, float duration, const AnimationCurve& curve,
                                PopupCompleted onCompleted) {
    // Comes before the active check, so a call on an inactive object still cancels the old popup.
    Stop();
    if (!Object().ActiveSelf() || !Object().ActiveInHierarchy()) return;
    _routine = StartRoutine(Run(from, to, duration, curve, std::move(onCompleted)));
}

Engine::Routine TransformScalePopup::Run(glm::vec3 from, glm::vec3 to, float duration, AnimationCurve curve,
                                         PopupCompleted done) {
    float p = 0.0f;
    while (true) {
        p += PopupStep(*this, duration);
        Object().SetLocalScale(from + (to - from) * PopupFactor(curve, p));
        co_await Engine::NextFrame();
        if (p > 1.0f) break;
    }
    _routine = {};
    if (done) done();
}

void TransformScalePopup::Stop() {
    StopRoutine(_routine);
}

void TransformScalePopup::SetToOne() {
    Object().SetLocalScale(glm::vec3(1.0f));
}

void TransformScalePopup::BeginPopupInstantly(const Vector3AnimationSettings& s) {
    Object().SetLocalScale(s.To);
}

// --- RectTransformPositionPopup

void RectTransformPositionPopup::SetPosition(Engine::SceneObject& object, glm::vec3 position) {
    // On a rectangle only x and y count; z is dropped.
    if (Engine::RectTransform* rect = Engine::RectOf(object))
        rect->anchoredPosition = glm::vec2(position);
    else
        object.SetLocalPosition(position);
}

// Reads the property SetPosition writes, so the result can serve as a From; z is 0 for a
// rectangle.
glm::vec3 RectTransformPositionPopup::Position(const Engine::SceneObject& object) {
    if (const Engine::RectTransform* rect = Engine::RectOf(object))
        return glm::vec3(rect->anchoredPosition, 0.0f);
    return object.LocalPosition();
}

void RectTransformPositionPopup::BeginPopup(const Vector3AnimationSettings& s, PopupCompleted onCompleted) {
    BeginPopup(s.From, s.To, s.Duration, s.AnimationCurve, std::move(onCompleted));
}

void RectTransformPositionPopup::BeginPopup(glm::vec3 from, glm::vec3 to, float duration,
                                            const AnimationCurve& curve, PopupCompleted onCompleted) {
    StopAnimation();
    if (!Object().ActiveInHierarchy()) return; // nothing moves and nothing completes
    _routine = StartRoutine(Run(from, to, duration, curve, std::move(onCompleted)));
}

Engine::Routine RectTransformPositionPopup::Run(glm::vec3 from, glm::vec3 to, float duration,
                                                AnimationCurve curve, PopupCompleted done) {
    float p = 0.0f;
    while (true) {
        p += PopupStep(*this, duration);
        SetPosition(Object(), from + (to - from) * PopupFactor(curve, p));
        co_await Engine::NextFrame();
        if (p > 1.0f) break;
    }
    _routine = {};
    if (done) done();
}

void RectTransformPositionPopup::StopAnimation() {
    StopRoutine(_routine);
}

void RectTransformPositionPopup::BeginPopupInstantly(const Vector3AnimationSettings& s) {
    SetPosition(Object(), s.To);
}

// --- ImageColorPopup

void ImageColorPopup::SetImage(Engine::Graphic* image) {
    _image = image;
    // Taken at the moment of setting: set the image before a colour popup runs on it, or this
    // holds a part-blended colour.
    if (image) _startingColor = image->Color();
}

void ImageColorPopup::OnCreated() {
    // Keeps an image set before creation.
    if (!_image.Get()) SetImage(Object().GetComponent<Engine::Graphic>());
}

void ImageColorPopup::BeginPopup(const ColorAnimationSettings& s, PopupCompleted onCompleted) {
    BeginPopup(s.From, s.To, s.Duration, s.AnimationCurve, std::move(onCompleted));
}

void ImageColorPopup::BeginPopup(glm::vec4 from, glm::vec4 to, float duration, const AnimationCurve& curve,
                                 PopupCompleted onCompleted) {
    StopAnimation();
    if (!Object().ActiveInHierarchy()) return;
    _routine = StartRoutine(Run(from, to, duration, curve, std::move(onCompleted)));
}

Engine::Routine ImageColorPopup::Run(glm::vec4 from, glm::vec4 to, float duration, AnimationCurve curve,
                                     PopupCompleted done) {
    float p = 0.0f;
    while (true) {
        p += PopupStep(*this, duration);
        // Looked up each frame: without an image the time still runs and the completion is still
        // called.
        if (Engine::Graphic* image = _image.Get()) image->SetColor(glm::mix(from, to, PopupFactor(curve, p)));
        co_await Engine::NextFrame();
        if (p > 1.0f) break;
    }
    _routine = {};
    if (done) done();
}

void ImageColorPopup::StopAnimation() {
    StopRoutine(_routine);
}

void ImageColorPopup::BeginPopupInstantly(const ColorAnimationSettings& s) {
    if (Engine::Graphic* image = _image.Get()) image->SetColor(s.To);
}

// --- TMPColorPopup

void TMPColorPopup::SetText(ITextLabel* text) {
    _text = text;
}

void TMPColorPopup::OnCreated() {
    // A label set earlier is kept; otherwise the first component that implements ITextLabel is
    // used.
    if (!_text.Get())
        for (const auto& c : Object().Components())
            if (auto* text = dynamic_cast<ITextLabel*>(c.get())) {
                _text = text;
                break;
            }
}

void TMPColorPopup::BeginPopup(const ColorAnimationSettings& s, PopupCompleted onCompleted) {
    BeginPopup(s.From, s.To, s.Duration, s.AnimationCurve, std::move(onCompleted));
}

void TMPColorPopup::BeginPopup(glm::vec4 from, glm::vec4 to, float duration, const AnimationCurve& curve,
                               PopupCompleted onCompleted) {
    StopAnimation();
    // The old fade is already stopped here, so the colour stays where it was.
    if (!Object().ActiveInHierarchy()) return;
    _routine = StartRoutine(Run(from, to, duration, curve, std::move(onCompleted)));
}

Engine::Routine TMPColorPopup::Run(glm::vec4 from, glm::vec4 to, float duration, AnimationCurve curve,
                                   PopupCompleted done) {
    float p = 0.0f;
    while (true) {
        p += PopupStep(*this, duration);
        if (ITextLabel* text = _text.Get()) text->SetColor(glm::mix(from, to, PopupFactor(curve, p)));
        co_await Engine::NextFrame();
        if (p > 1.0f) break;
    }
    // Cleared before done runs, so a completion can chain another fade on this popup.
    _routine = {};
    if (done) done();
}

void TMPColorPopup::StopAnimation() {
    StopRoutine(_routine);
}

// Sets the end colour without a routine, so it does not need an active object.
void TMPColorPopup::BeginPopupInstantly(const ColorAnimationSettings& s) {
    if (ITextLabel* text = _text.Get()) text->SetColor(s.To);
}

} // namespace Morvane
