#pragma once
#include "combat/AnimationSettings.h"
#include "flow/Poolable.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class Image;
class Template;
} // namespace Engine

namespace Morvane {

class TextLabel;
class RectTransformScalePopup;
class UI_Attractor;
class Unlockable;

// A creature's outline that fills up as its unlock progress grows, with a percentage label; when
// it is unlocked a popup turns it into the creature's whole picture. Pooled: the visuals hand
// copies out per unlockable and the holder gives them back.
class UI_UnlockableSilhouette : public Poolable {
public:
    static constexpr float DEFAULT_DURATION = 0.75f;

    // --- editor data (any may be missing)
    Engine::Ref<Engine::SceneObject> _unlocked, _locked; // the two looks
    Engine::Ref<Engine::Image> _image;                   // the outline's fill
    Engine::Ref<RectTransformScalePopup> _popup;
    Engine::Ref<TextLabel> _text; // "40%"
    Engine::Ref<UI_Attractor> _attractor;
    Vector3AnimationSettings _popupSettings;
    float _duration = DEFAULT_DURATION;

    std::shared_ptr<Morvane::Unlockable> Unlockable;

    UI_Attractor* Attractor() const { return _attractor.Get(); }
    RectTransformScalePopup* GetPopup() const { return _popup.Get(); }
    float Percentage() const { return _percentage; }

    void Initialize(std::shared_ptr<Morvane::Unlockable> unlockable);
    // Shows the locked look under `parent`, filled to the unlockable's progress.
    void Begin(Engine::SceneObject* parent);
    // `p` is a fraction 0..1 of the whole outline.
    void SetPercentage(float p);
    void AddPercentage(float p);
    // Pops the silhouette and shows the unlocked look when the popup ends (then `onUnlocked`);
    // the routine itself ends after `_duration` seconds.
    Engine::Routine Co_Unlock(std::function<void()> onUnlocked);
    void SetUnlocked();
    // Back to its own placement: scale one, no rotation, at its parent's origin.
    void Reset();

    void OnCreated() override;

private:
    void Show(float p);

    Engine::Ref<Engine::SceneObject> _transform;
    float _percentage = 0.0f;
    int _shownPercent = -1; // the label's number, so the text changes only when it must
    std::function<void()> _onUnlocked;
};

// Which silhouette template shows which unlockable.
struct UI_UnlockableSilhouetteGroup {
    std::shared_ptr<Morvane::Unlockable> Unlockable;
    const Engine::Template* Silhouette = nullptr;
};

// The source of silhouette widgets: one template per unlockable, matched by display name.
class UI_UnlockableSilhouetteVisuals : public Engine::Component {
public:
    static constexpr const char* MISSING_WARNING = "Such Silhouette Doesn't Exist. Must Fix.";

    // --- editor data
    std::vector<UI_UnlockableSilhouetteGroup> _groups;

    // A copy of the matching template's silhouette for `unlockable`, or none (with a warning).
    UI_UnlockableSilhouette* Get(const std::shared_ptr<Morvane::Unlockable>& unlockable);
};

// Where silhouettes are shown: a row under `_parent`.
class UI_UnlockableSilhouetteHolder : public Engine::Component {
public:
    // --- editor data
    Engine::Ref<Engine::SceneObject> _parent;

    std::vector<UI_UnlockableSilhouette*> Silhouettes;

    void Add(UI_UnlockableSilhouette* silhouette);
    UI_UnlockableSilhouette* Get(const std::shared_ptr<Morvane::Unlockable>& unlockable) const;
    // Gives every silhouette back to its pool.
    void Clear();
    void Reset();

private:
    bool _first = false;
};

} // namespace Morvane
