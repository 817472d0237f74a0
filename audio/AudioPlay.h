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

// How a sound starts. The parts it works on are found on its object when created unless set.
class AudioPlay : public Engine::Component {
public:
    virtual void Play() = 0;

    void SetSource(Engine::AudioSource* source);
    void OnCreated() override;

protected:
    Engine::Ref<Engine::AudioSource> _source;
};

// Starts the source (from the beginning, if it already plays).
class InstantAudioPlay : public AudioPlay {
public:
    void Play() override;
};

// Plays the source's clip once more over whatever it already plays: quick repeats (gems taken in
// a row) overlap instead of cutting each other off.
class InstantOneShotAudioPlay : public AudioPlay {
public:
    void Play() override;
};

// Starts the source silent and fades it in to its authored volume.
class FadeInAudioPlay : public AudioPlay {
public:
    void SetFader(AudioFader* fader);
    void SetVolume(AudioVolume* volume);
    void SetSettings(std::shared_ptr<const DurationCurve> settings) { _settings = std::move(settings); }

    void Play() override;
    void OnCreated() override;

private:
    Engine::Ref<AudioFader> _fader;
    Engine::Ref<AudioVolume> _volume;
    std::shared_ptr<const DurationCurve> _settings;
};

} // namespace Morvane
