#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

#include <array>
#include <memory>

namespace Engine {

// A sound emitter on an object, played through the scene's mixer: one clip started with Play
// (looping or not) plus a few overlapping one-shots. Volume (0..1) and the mute flag apply to all
// of its voices at once; a muted source keeps playing, silent, so unmuting picks the sound up
// where it is. Disabling the source (its object hidden or returned to a pool) stops it. Nothing
// here allocates while playing.
class AudioSource : public Component {
public:
    // One-shots tracked for volume, mute and Stop; a further one-shot lets the oldest go on
    // untracked to its natural end rather than cut it off with a click.
    static constexpr std::size_t kOneShots = 4;

    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);

    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Clamped to 0..1 (anything not a number reads as 0).
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetMute(bool mute);
    bool Mute() const { return _mute; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

    // Starts the clip from its beginning (restarting it if it plays); nothing while disabled.
    void Play();
    // Stops the clip and every tracked one-shot.
    void Stop();
    // The clip (or `clip`) once more, overlapping whatever plays; `volumeScale` times the source's
    // volume.
    void PlayOneShot(float volumeScale = 1.0f) { PlayOneShot(_clip, volumeScale); }
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // The clip or a tracked one-shot is still sounding (muted counts as sounding).
    bool IsPlaying() const;

    void OnDisabled() override { Stop(); }

private:
    struct OneShot {
        VoiceId voice;
        float scale = 1.0f;
    };

    float Audible() const { return _mute ? 0.0f : _volume; }
    void Apply();
    AudioMixer* Mixer() const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
    VoiceId _voice;
    std::array<OneShot, kOneShots> _oneShots{};
    std::size_t _nextOneShot = 0;
};

} // namespace Engine
