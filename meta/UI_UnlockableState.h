#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class RectTransformScalePopup;
class Unlockable;
class UI_Tab;
class UI_Unlockable;
class UI_UnlockableUnlocked;

// One look of an unlockable card. Every state of a card is asked to Prepare each time the panel is
// shown; their rules make exactly one of them the card's current state, and the answer says whether
// the card has something to animate in its tab's routine.
class UI_UnlockableState : public Engine::Component {
public:
    virtual void Initialize(std::shared_ptr<Unlockable> unlockable, UI_Unlockable* ui_unlockable,
                            UI_Tab* tab);
    virtual void End() = 0;
    virtual void Begin() = 0;
    virtual Engine::Routine Co_Animate() = 0;
    virtual bool Prepare() = 0;

    const std::shared_ptr<Unlockable>& GetUnlockable() const { return _unlockable; }

protected:
    std::shared_ptr<Unlockable> _unlockable;
    Engine::Ref<UI_Unlockable> _ui_unlockable;
    Engine::Ref<UI_Tab> _tab;
};

// The card before its creature was revealed. A card with fresh progress pops here and turns into
// the unlocked state when the pop completes; the reveal is stored so it plays only once.
class UI_UnlockableLocked : public UI_UnlockableState {
public:
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<RectTransformScalePopup> _popup;
    Engine::Ref<UI_UnlockableUnlocked> _unlocked;
    Vector3AnimationSettings _settings;

    void End() override;
    void Begin() override;
    Engine::Routine Co_Animate() override;
    bool Prepare() override;
    void Unlock();

private:
    bool FreshProgress() const;
};

} // namespace Morvane
