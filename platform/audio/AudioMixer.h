#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class AudioOutput;

// One playing sound; stale once it has ended or been stopped (its slot may then play another).
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: none
    explicit operator bool() const { return generation != 0; }
};

// The scene's sound: a fixed set of voices playing clips, mixed to mono with per-voice and
// master volumes and a global mute. At the end of every frame it tops up its output's queue (the
// window's audio device) a little ahead of what is playing; with no output, as in headless runs,
// the voices advance silently with the frame's real time so sounds still end when they would.
// A muted mixer keeps its voices going and sends silence. Playing allocates nothing.
class AudioMixer : public SceneService {
public:
    static constexpr std::size_t kVoices = 32;
    // Seconds of sound kept queued ahead of the device.
    static constexpr float kLeadSeconds = 0.08f;

    explicit AudioMixer(Scene& scene);
    static AudioMixer& Of(Scene& scene) { return scene.Service<AudioMixer>(); }

    // Starts `clip` at `volume` (0..1); none for an empty clip. With every voice busy the oldest
    // sound that does not loop makes way (or the oldest of all).
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    std::size_t PlayingCount() const;

    void SetMasterVolume(float volume);
    float MasterVolume() const { return _master; }
    void SetMuted(bool muted) { _muted = muted; }
    bool Muted() const { return _muted; }

    // The device fed at the end of each frame; null feeds nothing. The mixer does not own it: the
    // front-end that sets it takes it away before the device closes.
    void SetOutput(AudioOutput* output) { _output = output; }
    AudioOutput* Output() const { return _output; }

    // The next out.size() samples of every voice, mixed (overwriting `out`), voices advanced.
    void Mix(std::span<float> out);
    // Advances every voice by `samples` without producing sound.
    void Skip(std::size_t samples);
    // What the end of a frame does: top up the output, or skip `realDelta` seconds without one.
    void Pump(float realDelta);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        std::uint32_t generation = 0;
        std::uint64_t started = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    static void End(Voice& voice) { voice.clip.reset(); }

    Scene& _scene;
    std::array<Voice, kVoices> _voices;
    std::vector<float> _scratch;
    AudioOutput* _output = nullptr;
    float _master = 1.0f;
    bool _muted = false;
    double _owedSamples = 0.0; // fractions of a sample not yet skipped
    std::uint64_t _starts = 0;
};

} // namespace Engine
