#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

// Base of the responses that play a sound on a game event: while enabled it listens (Listen),
// and each time the event comes a pooled copy of the sound plays. A response disabled before its
// event plays nothing.
class SoundResponse : public Engine::Component {
public:
    // --- editor data: a pooled sound template (copies are playable sounds)
    void SetAudio(std::shared_ptr<const Engine::Template> audio) { _audio = std::move(audio); }

    void Play();

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // The event listened to, none when the thing to listen to is missing or gone. Derived kinds
    // keep their source as a weak reference, so a destroyed source reads as none here.
    virtual Engine::Event<>* Source() = 0;

private:
    std::shared_ptr<const Engine::Template> _audio;
    Engine::Subscription _subscription;
};

} // namespace Morvane
