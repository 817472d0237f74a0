/*
 * Shows silhouettes that fill with progress, hands them out from pools and keeps them in a row.
 * UI_UnlockableSilhouetteVisuals takes a copy from the pool and sets its unlockable, and the
 * holder's Add then calls Begin, which reads the progress from that unlockable, so it has to be
 * set before Add. SetPercentage and AddPercentage move the fill, Co_Unlock swaps the locked look
 * for the unlocked one, and the holder's Clear returns the copies.
 */
#include "meta/UI_UnlockableSilhouette.h"

#include "economy/UI_Attractor.h"
#include "flow/Debugger.h"
#include "flow/ObjectPools.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "ui/ElementSetters.h"
#include "ui/Popups.h"
#include "ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Morvane {

namespace {

void Place(Engine::SceneObject& object) {
    object.SetLocalScale(glm::vec3(1.0f));
    // glm::quat takes w first, so these values mean no rotation.
    object.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    object.SetLocalPosition(glm::vec3(0.0f));
}

} // namespace

void UI_UnlockableSilhouette::OnCreated() {
    _transform = &Object();
}

void UI_UnlockableSilhouette::Initialize(std::shared_ptr<Morvane::Unlockable> unlockable) {
    Unlockable = std::move(unlockable);
}

void UI_UnlockableSilhouette::Begin(Engine::SceneObject* parent) {
    SetActiveOf(_locked.Get(), true);
    SetActiveOf(_unlocked.Get(), false);
    Engine::SceneObject& self = Object();
    self.SetParent(parent, false);
    Place(self);
    // Taken out and put back so it lands at the end of the parent's row.
    self.SetParent(nullptr, false);
    self.SetParent(parent, false);
    self.SetLocalPosition(glm::vec3(0.0f));
    // GetProgression counts in hundredths: 40 becomes a fill of 0.4 and the label "40%".
    _percentage = Unlockable ? static_cast<float>(Unlockable->GetProgression()) / 100.0f : 0.0f;
    Show(_percentage);
}

void UI_UnlockableSilhouette::SetPercentage(float p) {
    _percentage = p;
    Show(p);
}

void UI_UnlockableSilhouette::AddPercentage(float p) {
    _percentage += p;
    Show(_percentage);
}

void UI_UnlockableSilhouette::Show(float p) {
    if (_image) _image->SetFillAmount(p);
    // A value that is not finite cannot be rounded to an int, so the label keeps its last text.
    if (!_text || !std::isfinite(p)) return;
    // The clamp keeps the number within an int and the text within 16 characters: "-1000000%"
    // needs ten with its closing zero. Fractions of 0.401 and 0.404 both round to 40, so going
    // from one to the other moves the fill but leaves the text alone.
    const int percent = static_cast<int>(std::lround(std::clamp(p * 100.0f, -1.0e6f, 1.0e6f)));
    if (percent == _shownPercent) return;
    _shownPercent = percent;
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    _text->SetText(text);
}

Engine::Routine UI_UnlockableSilhouette::Co_Unlock(std::function<void()> onUnlocked) {
    // Stored in the object because the popup calls SetUnlocked later, after this parameter has
    // been moved from.
    _onUnlocked = std::move(onUnlocked);
    if (_popup)
        _popup->Begin(_popupSettings, [this] { SetUnlocked(); });
    else
        SetUnlocked();
    co_await Engine::Wait(_duration);
}

void UI_UnlockableSilhouette::SetUnlocked() {
    SetActiveOf(_unlocked.Get(), true);
    SetActiveOf(_locked.Get(), false);
    // Runs last, so the callback finds the unlocked look already showing.
    if (_onUnlocked) _onUnlocked();
}

void UI_UnlockableSilhouette::Reset() {
    Place(Object());
}

// Matches by name, not by pointer, so another object with the same name still finds its template.
// Groups lacking an unlockable or a template are passed over. A null unlockable, no match and a
// pool that gives nothing all end in the same warning and null.
UI_UnlockableSilhouette*
UI_UnlockableSilhouetteVisuals::Get(const std::shared_ptr<Morvane::Unlockable>& unlockable) {
    if (unlockable) {
        for (const UI_UnlockableSilhouetteGroup& group : _groups) {
            if (!group.Unlockable || !group.Silhouette || group.Unlockable->Name != unlockable->Name)
                continue;
            UI_UnlockableSilhouette* silhouette =
                ObjectPools::Of(Object().GetScene()).Take<UI_UnlockableSilhouette>(*group.Silhouette);
            if (!silhouette) break;
            silhouette->Unlockable = unlockable;
            return silhouette;
        }
    }
    Debugger::Logger<WarningLogger>().Log(MISSING_WARNING, &Object());
    return nullptr;
}

// Null is ignored, so the result of UI_UnlockableSilhouetteVisuals::Get can be passed straight in.
// The loops in Get and Clear use the entries without a null check and rely on this.
void UI_UnlockableSilhouetteHolder::Add(UI_UnlockableSilhouette* silhouette) {
    if (!silhouette) return;
    Silhouettes.push_back(silhouette);
    silhouette->Begin(_parent.Get());
}

UI_UnlockableSilhouette*
UI_UnlockableSilhouetteHolder::Get(const std::shared_ptr<Morvane::Unlockable>& unlockable) const {
    if (!unlockable) return nullptr;
    for (UI_UnlockableSilhouette* silhouette : Silhouettes)
        if (silhouette->Unlockable && silhouette->Unlockable->Name == unlockable->Name) return silhouette;
    return nullptr;
}

void UI_UnlockableSilhouetteHolder::Clear() {
    // The parent keeps this scale until Reset sets it back to one.
    if (_parent) _parent->SetLocalScale(glm::vec3(0.999f));
    for (UI_UnlockableSilhouette* silhouette : Silhouettes) {
        // Detached before it is returned, so a pooled copy does not stay in the row.
        silhouette->Object().SetParent(nullptr, false);
        silhouette->Return();
    }
    Silhouettes.clear();
}

void UI_UnlockableSilhouetteHolder::Reset() {
    if (_parent) _parent->SetLocalScale(glm::vec3(1.0f));
}

} // namespace Morvane
