#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace Engine {
class SceneObject;
}

namespace Morvane {

class LevelManager;
class TapToBeginPhase;

// The steering hint (a hand showing the drag) while the start screen waits for the first drag of
// a level: shown at once, or only once the player has hesitated (3 s on the first level, 7 s on
// every later one). It goes the moment the ride begins.
class UI_Tutorial : public Engine::Component {
public:
    // --- editor data
    void SetVisuals(Engine::SceneObject* visuals) { _visuals = visuals; }
    bool _startTutorialAtStart = true;
    float _waitFirstLevel = 3.0f;
    float _waitOtherLevel = 7.0f;
    // Looked up when created when not set before (the single level catalogue).
    void SetTapToBegin(TapToBeginPhase* tap) { _tap = tap; }
    void SetLevelManager(LevelManager* manager) { _manager = manager; }

    void Begin();
    void Stop();
    void TutorialOn();
    void TutorialOff(bool startCount);
    void TryStart();
    void TryStop();

    // The hint belongs on screen in this phase (shown now or after the delay).
    bool ShouldTutorial() const { return _shouldTutorial; }
    bool Showing() const;
    bool Counting() const { return static_cast<bool>(_delay); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetVisible(bool visible);
    void StopDelay();
    Engine::Routine Delay(float seconds);

    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<TapToBeginPhase> _tap;
    Engine::Ref<LevelManager> _manager;
    bool _shouldTutorial = false;
    Engine::RoutineId _delay;
    Engine::Subscription _began, _ended;
};

} // namespace Morvane
