#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Template;
}

namespace Morvane {

class Pickable;

// The pickup sound: a pooled copy of the sound template plays when the pickable is picked up.
class OnPickupSoundResponse : public Engine::Component {
public:
    // --- editor data
    void SetPickable(Pickable* pickable);
    // A pooled template whose copies are playable sounds.
    void SetAudio(const Engine::Template* audio) { _audio = audio; }

    void Play();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Pickable> _pickable;
    const Engine::Template* _audio = nullptr; // an asset: lives for the whole run
    Engine::Ref<Pickable> _listened;
    Engine::Subscription _subscription;
};

} // namespace Morvane
