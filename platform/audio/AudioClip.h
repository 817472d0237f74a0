#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A short mono sound at the mixer's rate, samples in -1..1. The game's sounds are synthesised
// here rather than loaded: tones, sweeps and noise bursts with a quick attack and a fade-out, so
// no clip starts or ends with a click.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    enum class Wave : std::uint8_t { Sine, Square, Triangle };

    AudioClip(std::string name, std::vector<float> samples)
        : _name(std::move(name)), _samples(std::move(samples)) {}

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
    const std::vector<float>& Samples() const { return _samples; }
    std::size_t FrameCount() const { return _samples.size(); }
    float Length() const { return static_cast<float>(_samples.size()) / kSampleRate; }

private:
    std::string _name;
    std::vector<float> _samples;
};

} // namespace Engine
