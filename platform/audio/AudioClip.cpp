/*
 * Builds short sounds from a few numbers instead of recorded data. Tone is a Sweep whose two
 * frequencies are equal; Sweep and Noise clean their arguments at once, fix the frame count and
 * store a closure in the clip. The closure runs on the first call to Samples, which sizes the
 * buffer, lets the closure fill it and then drops it. Both closures scale their signal by the same
 * Envelope.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kAttack = 0.005f; // seconds of fade-in
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Written as a negated test so NaN gives 0 frames too. Longer or infinite lengths are cut to 30
// seconds, which bounds the buffer at 1323000 frames.
std::size_t FramesOf(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(std::min(seconds, 30.0f) * AudioClip::kSampleRate);
}

// A quick linear attack, then an exponential-looking fade that reaches zero at the end.
float Envelope(std::size_t frame, std::size_t frames) {
    const float t = static_cast<float>(frame) / AudioClip::kSampleRate;
    const float attack = std::min(t / kAttack, 1.0f);
    // Squared in the result, so half way through the clip the level is 0.25, not 0.5. The max
    // keeps the division defined for zero frames.
    const float left =
        1.0f - static_cast<float>(frame) / static_cast<float>(std::max<std::size_t>(frames, 1));
    return attack * left * left;
}

float Shape(AudioClip::Wave wave, float phase) {
    switch (wave) {
    case AudioClip::Wave::Square:
        return phase < 0.5f ? 0.6f : -0.6f; // squares sound louder
    case AudioClip::Wave::Triangle:
        // `phase` is the fraction of a cycle: 0 gives 1, 0.25 gives 0, 0.5 gives -1.
        return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case AudioClip::Wave::Sine:
        break;
    }
    return std::sin(kTwoPi * phase);
}

float Volume(float volume) {
    // clamp alone would let NaN through; infinity becomes silence as well, not full volume.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
} // namespace

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds,
                                                 float volume, Wave wave) {
    return Sweep(std::move(name), frequency, frequency, seconds, volume, wave);
}

std::shared_ptr<const AudioClip> AudioClip::Sweep(std::string name, float fromFrequency, float toFrequency,
                                                  float seconds, float volume, Wave wave) {
    const std::size_t frames = FramesOf(seconds);
    const float peak = Volume(volume);
    // Half the sample rate, 22050 Hz, is the highest frequency the samples can carry; anything
    // above would fold back as a lower tone.
    const float nyquist = 0.5f * kSampleRate;
    fromFrequency = std::isfinite(fromFrequency) ? std::clamp(fromFrequency, 0.0f, nyquist) : 0.0f;
    toFrequency = std::isfinite(toFrequency) ? std::clamp(toFrequency, 0.0f, nyquist) : 0.0f;
    return std::make_shared<const AudioClip>(
        std::move(name), frames, [fromFrequency, toFrequency, peak, wave](std::vector<float>& samples) {
            const std::size_t count = samples.size();
            // The phase is accumulated so a glide stays continuous.
            double phase = 0.0;
            for (std::size_t i = 0; i < count; ++i) {
                // Runs from 0 to exactly 1 on the last sample; a single-frame clip would otherwise
                // divide by zero.
                const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
                const float frequency = fromFrequency + (toFrequency - fromFrequency) * along;
                samples[i] = peak * Envelope(i, count) * Shape(wave, static_cast<float>(phase));
                // Advances by cycles per sample: 441 Hz adds 0.01, so a cycle takes 100 samples.
                // Dropping the whole cycles keeps the phase in the range Shape expects.
                phase += static_cast<double>(frequency) / kSampleRate;
                phase -= std::floor(phase);
            }
        });
}

std::shared_ptr<const AudioClip> AudioClip::Noise(std::string name, float seconds, float volume,
                                                  float brightness, std::uint32_t seed) {
    const std::size_t frames = FramesOf(seconds);
    const float peak = Volume(volume);
    // One-pole low-pass: 1 passes everything, small values keep only the rumble.
    const float pass =
        0.02f + 0.98f * (std::isfinite(brightness) ? std::clamp(brightness, 0.0f, 1.0f) : 1.0f);
    return std::make_shared<const AudioClip>(
        std::move(name), frames, [peak, pass, seed](std::vector<float>& samples) {
            const std::size_t count = samples.size();
            // xorshift never leaves a state of 0, so seed 0 is replaced and sounds the same as
            // seed 1.
            std::uint32_t state = seed ? seed : 1u;
            float filtered = 0.0f;
            for (std::size_t i = 0; i < count; ++i) {
                // xorshift32: small, repeatable, and independent of the game's random source.
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                const float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
                // Moves part of the way to the new value: brightness 0.5 gives a `pass` of 0.51.
                // The 0.02 floor keeps brightness 0 from being silent.
                filtered += pass * (white - filtered);
                samples[i] = peak * Envelope(i, count) * filtered;
            }
        });
}

const std::vector<float>& AudioClip::Samples() const {
    if (_synthesis)
        std::call_once(_once, [this] {
            // Sized first, because the closures take their frame count from the vector.
            _samples.assign(_frames, 0.0f);
            _synthesis(_samples);
            _synthesis = nullptr;
            _done = true;
        });
    return _samples;
}

} // namespace Engine
