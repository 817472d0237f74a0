#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

class Character;
class EncounterDetector;

// A spot on the course where the rider meets an opponent. Its visuals stay hidden until it begins;
// while enabled it begins when its detector finds a rider.
class Encounter : public Engine::Component {
public:
    // --- editor data
    void SetVisuals(Engine::SceneObject* visuals) { _visuals = visuals; }
    // The detector; the first one in this object's children when not set.
    void SetDetector(EncounterDetector* detector);
    Engine::SceneObject* Visuals() const { return _visuals.Get(); }
    EncounterDetector* Detector() const { return _detector.Get(); }

    void Show();
    void Hide();

    virtual void Begin(Character& character) = 0;
    virtual void Victory() = 0;
    virtual void Failed() = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<EncounterDetector> _detector;
    Engine::Ref<EncounterDetector> _listened;
    Engine::Subscription _foundSubscription;
};

} // namespace Morvane
