#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class AudioSource;
}

namespace Morvane {

// The volume of one sound's source, capped at the volume it was authored with (read when this
// component is created). While enabled it keeps the source muted as the global mute says.
class AudioVolume : public Engine::Component {
public:
    static constexpr float MIN = 0.0f;

    // --- editor data: the source beside it, found on the object when created unless set
    void SetSource(Engine::AudioSource* source);

    float Max() const { return _max; }
    // The source's volume becomes `volume` clamped to MIN..Max.
    void Set(float volume);
    void Mute(bool mute);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::AudioSource> _source;
    float _max = 1.0f;
    Engine::Subscription _muteSubscription;
};

} // namespace Morvane
