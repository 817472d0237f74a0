#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// A short mono sound at the mixer's rate, samples in -1..1. The game's sounds are synthesised
// here rather than loaded: tones, sweeps and noise bursts with a quick attack and a fade-out, so
// no clip starts or ends with a click.
//
// A synthesised clip knows its length at once but makes its samples when they are first asked
// for (the first time it is mixed): a run without sound output, headless, never pays for them.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    enum class Wave : std::uint8_t { Sine, Square, Triangle };

    // Fills `samples`, already sized to the clip's frames, with the clip's sound.
    using Synthesis = std::function<void(std::vector<float>& samples)>;

    AudioClip(std::string name, std::vector<float> samples)
        : _name(std::move(name)), _frames(samples.size()), _samples(std::move(samples)) {}
    // A clip of `frames` made by `synthesis` on first use.
    AudioClip(std::string name, std::size_t frames, Synthesis synthesis)
        : _name(std::move(name)), _frames(frames), _synthesis(std::move(synthesis)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A tone of `frequency` Hz for `seconds`, at peak `volume` (0..1).
    static std::shared_ptr<const AudioClip> Tone(std::string name, float frequency, float seconds,
                                                 float volume = 0.5f, Wave wave = Wave::Sine);
    // A tone gliding from one frequency to another (pickups rise, failures fall).
    static std::shared_ptr<const AudioClip> Sweep(std::string name, float fromFrequency, float toFrequency,
                                                  float seconds, float volume = 0.5f, Wave wave = Wave::Sine);
    // White noise fading out over `seconds` (shots, hits, crashes); the same seed gives the same
    // burst. `brightness` 0..1 low-passes it (0 is a dull thud, 1 a hiss).
    static std::shared_ptr<const AudioClip> Noise(std::string name, float seconds, float volume = 0.5f,
                                                  float brightness = 1.0f, std::uint32_t seed = 1);

    const std::string& Name() const { return _name; }
    // The samples, made now if they were not yet (once, whichever thread asks first).
    const std::vector<float>& Samples() const;
    std::size_t FrameCount() const { return _frames; }
    float Length() const { return static_cast<float>(_frames) / kSampleRate; }
    // True once the samples exist.
    bool Synthesised() const { return !_synthesis || _done; }

private:
    std::string _name;
    std::size_t _frames = 0;
    mutable std::vector<float> _samples;
    mutable Synthesis _synthesis;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _done{false};
};

} // namespace Engine
