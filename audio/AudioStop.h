#pragma once
#include "audio/DurationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace Engine {
class AudioSource;
}

namespace Morvane {

class AudioFader;
class AudioVolume;

// How a sound stops. The parts it works on are found on its object when created unless set.
class AudioStop : public Engine::Component {
public:
    virtual void Stop() = 0;

    void SetSource(Engine::AudioSource* source);
    void OnCreated() override;

protected:
    Engine::Ref<Engine::AudioSource> _source;
};

// Stops the source at once.
class InstantAudioStop : public AudioStop {
public:
    void Stop() override;
};

// Fades a playing source out from its authored volume to silence; the source goes on playing,
// silent, so a fade-in can bring it back. A source that does not play is left alone.
class FadeOutAudioStop : public AudioStop {
public:
    void SetFader(AudioFader* fader);
    void SetVolume(AudioVolume* volume);
    void SetSettings(std::shared_ptr<const DurationCurve> settings) { _settings = std::move(settings); }

    void Stop() override;
    void OnCreated() override;

private:
    Engine::Ref<AudioFader> _fader;
    Engine::Ref<AudioVolume> _volume;
    std::shared_ptr<const DurationCurve> _settings;
};

} // namespace Morvane
