#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <memory>

namespace Engine {
class ParticleSystem;
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class UI_UnlockableUnlocked;

// Base of the responders that present an unlock shown on a card: each listens to one unlocked
// state while enabled (the one on this object or its parents when none is set).
class OnUnlockedResponse : public Engine::Component {
public:
    void SetUnlocked(UI_UnlockableUnlocked* unlocked);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual void Unlocked() = 0;
    virtual void Reset() {}

private:
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<UI_UnlockableUnlocked> _unlocked;
    Engine::Ref<UI_UnlockableUnlocked> _subscribed;
    Engine::Subscription _onUnlocked;
    Engine::Subscription _onReset;
};

// Shows an object when the unlock is presented, hides it again when the state begins anew.
class OnUnlockedGameObjectResponse : public OnUnlockedResponse {
public:
    void SetObject(Engine::SceneObject* object);
    void Show();
    void Hide();

protected:
    void Unlocked() override { Show(); }
    void Reset() override { Hide(); }

private:
    Engine::Ref<Engine::SceneObject> _object;
};

// Throws confetti when the unlock is presented; disabling it stops the effect and clears it.
class OnUnlockedParticleResponse : public OnUnlockedResponse {
public:
    void SetConfetti(Engine::ParticleSystem* confetti);
    void Play();

    void OnDisabled() override;

protected:
    void Unlocked() override { Play(); }

private:
    Engine::Ref<Engine::ParticleSystem> _confetti;
};

// Plays a pooled sound when the unlock is presented.
class OnUnlockedSoundResponse : public OnUnlockedResponse {
public:
    void SetSound(std::shared_ptr<const Engine::Template> sound) { _sound = std::move(sound); }
    void Play();

protected:
    void Unlocked() override { Play(); }

private:
    std::shared_ptr<const Engine::Template> _sound;
};

} // namespace Morvane
