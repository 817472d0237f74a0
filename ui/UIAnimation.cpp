/*
 * Turns requests to show or hide into a change of activation or a popup run with stored settings.
 * The base switches the visual object within the call. The composite forwards each request to its
 * members in list order, and the popup kinds pass their show or hide settings, with the
 * completion, to the popup they refer to. References are resolved at the moment of each request,
 * and one that gives nothing is passed over.
 */
#include "ui/UIAnimation.h"

#include "platform/core/SceneObject.h"

namespace Morvane {

void UIAnimation::SetVisualObject(Engine::SceneObject* visual) {
    _visualObject = visual;
}

Engine::SceneObject& UIAnimation::VisualObject() const {
    // Resolved on each call, so the component's own object takes over whenever the given one is
    // unset or no longer resolves.
    if (Engine::SceneObject* visual = _visualObject.Get()) return *visual;
    return Object();
}

void UIAnimation::Show(const Completed& onCompleted) {
    if (onCompleted) onCompleted();
    // Activation comes after the completion, so it has the last word if that action itself
    // switched the same object.
    VisualObject().SetActive(true);
}

void UIAnimation::Hide(const Completed& onCompleted) {
    if (onCompleted) onCompleted();
    VisualObject().SetActive(false);
}

void UIAnimation::HideInstantly() {
    VisualObject().SetActive(false);
}

void UIAnimation::ShowInstantly() {
    VisualObject().SetActive(true);
}

} // namespace Morvane

#include "ui/Popups.h"

namespace Morvane {

void UIAnimationComposite::Show(const Completed& onCompleted) {
    for (const auto& a : _animations)
        if (UIAnimation* animation = a.Get()) animation->Show();
    // Runs within this same call, whatever the members' popups are still doing; with an empty list
    // it follows at once.
    if (onCompleted) onCompleted();
}

void UIAnimationComposite::Hide(const Completed& onCompleted) {
    for (const auto& a : _animations)
        if (UIAnimation* animation = a.Get()) animation->Hide();
    // Here the completion means that hiding has started, so a caller must not take it as proof
    // that animated members are out of sight.
    if (onCompleted) onCompleted();
}

void UIAnimationComposite::HideInstantly() {
    for (const auto& a : _animations)
        if (UIAnimation* animation = a.Get()) animation->HideInstantly();
}

void UIAnimationComposite::ShowInstantly() {
    for (const auto& a : _animations)
        if (UIAnimation* animation = a.Get()) animation->ShowInstantly();
}

void UIAnimationImageColorPopup::Show(const Completed& onCompleted) {
    // The completion travels with the settings to the popup; nothing is kept here, so each request
    // stands by itself.
    if (auto* p = _colorPopup.Get()) p->BeginPopup(_showSettings, onCompleted);
}
void UIAnimationImageColorPopup::Hide(const Completed& onCompleted) {
    if (auto* p = _colorPopup.Get()) p->BeginPopup(_hideSettings, onCompleted);
}
void UIAnimationImageColorPopup::HideInstantly() {
    if (auto* p = _colorPopup.Get()) p->BeginPopupInstantly(_hideSettings);
}
void UIAnimationImageColorPopup::ShowInstantly() {
    if (auto* p = _colorPopup.Get()) p->BeginPopupInstantly(_showSettings);
}

void UIAnimationRectScalePopup::Show(const Completed& onCompleted) {
    if (auto* p = _scalePopup.Get()) p->Begin(_showSettings, onCompleted);
}
void UIAnimationRectScalePopup::Hide(const Completed& onCompleted) {
    if (auto* p = _scalePopup.Get()) p->Begin(_hideSettings, onCompleted);
}
void UIAnimationRectScalePopup::HideInstantly() {
    // The instant form takes no completion, so a caller that needs a follow-up must act after the
    // call returns.
    if (auto* p = _scalePopup.Get()) p->BeginPopupInstantly(_hideSettings);
}
void UIAnimationRectScalePopup::ShowInstantly() {
    if (auto* p = _scalePopup.Get()) p->BeginPopupInstantly(_showSettings);
}

void UIAnimationRectTransformPopup::Show(const Completed& onCompleted) {
    if (auto* p = _positionPopup.Get()) p->BeginPopup(_showSettings, onCompleted);
}
void UIAnimationRectTransformPopup::Hide(const Completed& onCompleted) {
    if (auto* p = _positionPopup.Get()) p->BeginPopup(_hideSettings, onCompleted);
}
void UIAnimationRectTransformPopup::HideInstantly() {
    if (auto* p = _positionPopup.Get()) p->BeginPopupInstantly(_hideSettings);
}
void UIAnimationRectTransformPopup::ShowInstantly() {
    if (auto* p = _positionPopup.Get()) p->BeginPopupInstantly(_showSettings);
}

void UIAnimationTMPColorPopup::Show(const Completed& onCompleted) {
    if (auto* p = _colorPopup.Get()) p->BeginPopup(_showSettings, onCompleted);
}
void UIAnimationTMPColorPopup::Hide(const Completed& onCompleted) {
    if (auto* p = _colorPopup.Get()) p->BeginPopup(_hideSettings, onCompleted);
}
void UIAnimationTMPColorPopup::HideInstantly() {
    if (auto* p = _colorPopup.Get()) p->BeginPopupInstantly(_hideSettings);
}
void UIAnimationTMPColorPopup::ShowInstantly() {
    if (auto* p = _colorPopup.Get()) p->BeginPopupInstantly(_showSettings);
}

} // namespace Morvane
