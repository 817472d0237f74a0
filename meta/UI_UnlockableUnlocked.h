#pragma once
#include "meta/UI_UnlockableState.h"
#include "platform/core/Event.h"

#include <vector>

namespace Morvane {

class UI_BottomUnlockableProgress;
class UI_UnlockableProgress;

// The card once its creature was revealed: one of its progress widgets is current (the slider
// until a video was watched, then the bottom riding toggle). OnReset is raised when the state
// begins, then OnUnlocked when its unlockable was unlocked since the last save (the presentation
// responders listen to both).
class UI_UnlockableUnlocked : public UI_UnlockableState {
public:
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<Engine::SceneObject> _selected;
    Engine::Ref<UI_BottomUnlockableProgress> _bottom;
    std::vector<Engine::Ref<UI_UnlockableProgress>> _progresses;
    // A widget to switch to (riding the unlockable) once the current widget's routine ended.
    Engine::Ref<UI_UnlockableProgress> Change;

    Engine::Event<>& OnUnlocked() { return _onUnlocked; }
    Engine::Event<>& OnReset() { return _onReset; }
    void InvokeReset() { _onReset.Raise(); }
    void InvokeUnlocked() { _onUnlocked.Raise(); }

    void Initialize(std::shared_ptr<Unlockable> unlockable, UI_Unlockable* ui_unlockable,
                    UI_Tab* tab) override;
    void End() override;
    void Begin() override;
    Engine::Routine Co_Animate() override;
    bool Prepare() override;

    void Set(UI_UnlockableProgress* progress);
    UI_UnlockableProgress* Current() const { return _current.Get(); }
    // The video of a full bar rewarded: the creature is ridden and the riding toggle shown.
    void ProgressBarFinished();

private:
    Engine::Ref<UI_UnlockableProgress> _current;
    Engine::Event<> _onUnlocked;
    Engine::Event<> _onReset;
};

} // namespace Morvane
