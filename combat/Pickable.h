#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Collider;
class SceneObject;
} // namespace Engine

namespace Morvane {

class Character;
class Effects;

// Something on the course that gives the rider a reward once: when a collider whose object carries
// a Character enters this object's trigger volume, Pickup runs with that character. A magnet may
// make it fly towards a point first (Attract). Presentation listens to OnPickedUp: the disable
// response hides the pickable, the sound response plays its sound.
class Pickable : public Engine::Component {
public:
    // --- editor data
    // Flight speed towards the attractor, in scene units per second.
    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }

    // --- reads
    // The reward has been given.
    bool PickedUp() const { return _pickedUp; }
    bool Attracting() const { return _attracting; }
    Engine::SceneObject* Attractor() const { return _attractor.Get(); }

    // Raised once, when the reward is given, before the kind's own effect.
    Engine::Event<>& OnPickedUp() { return _onPickedUp; }

    // Starts flying towards `attractor` every frame (until this component is disabled).
    void Attract(Engine::SceneObject& attractor);
    // Raises OnPickedUp.
    void Invoke();
    // Gives the reward to `character` unless it was given already: OnPickedUp, then the kind's
    // effect, then PickedUp is set.
    void Pickup(Character& character);

    void OnUpdate() override;
    void OnDisabled() override;
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    // The kind's own reward.
    virtual void Give(Character& character) = 0;
    // The rider's pickup effects, on its object or below it; none when it has none.
    static Effects* EffectsOf(Character& character);

private:
    float _speed = 55.0f;
    bool _pickedUp = false;
    bool _attracting = false;
    Engine::Ref<Engine::SceneObject> _attractor;
    Engine::Event<> _onPickedUp;
};

} // namespace Morvane
