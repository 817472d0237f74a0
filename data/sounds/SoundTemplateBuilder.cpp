/*
 * Synthesises the audio a SoundData describes and wraps it in a sound template. Template asks Clip
 * for the samples and then picks how copies play. Clip renders a music loop at once through
 * MusicClip, or makes one or two tone clips through SoundToneClip; two tones become a third clip
 * that mixes them on demand. Noise is seeded from the sound's name, so the samples depend on the
 * data alone.
 */
#include "data/sounds/SoundTemplateBuilder.h"

#include "audio/SoundTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Template.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Morvane {

namespace {
// Folds the name into 32 bits, one byte at a time. The cast to unsigned char matters: plain char
// may be signed, and a non-ASCII byte would then give a different seed on another platform. A
// result of 0 is replaced by 1.
std::uint32_t SoundNameSeed(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash == 0 ? 1u : hash;
}

std::shared_ptr<const Engine::AudioClip> SoundToneClip(const SoundToneData& tone, const std::string& name,
                                                       std::uint32_t seed) {
    switch (tone.wave) {
    case SoundWave::Noise:
        return Engine::AudioClip::Noise(name, tone.seconds, tone.volume, tone.brightness, seed);
    case SoundWave::Square:
        return Engine::AudioClip::Sweep(name, tone.from, tone.to, tone.seconds, tone.volume,
                                        Engine::AudioClip::Wave::Square);
    case SoundWave::Triangle:
        return Engine::AudioClip::Sweep(name, tone.from, tone.to, tone.seconds, tone.volume,
                                        Engine::AudioClip::Wave::Triangle);
    // Sine leaves the switch and uses the Sweep call below, which names no wave. With no default
    // case, a compiler can warn when a new wave is not handled.
    case SoundWave::Sine:
        break;
    }
    return Engine::AudioClip::Sweep(name, tone.from, tone.to, tone.seconds, tone.volume);
}
// One sample in -1..1. The triangle rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then
// falls back through 0 at 0.75. Noise has no period and would come out as a sine, but the loader
// keeps it out of music.
float Wave(SoundWave wave, float phase) {
    // phase in 0..1 of one period
    switch (wave) {
    case SoundWave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case SoundWave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case SoundWave::Sine:
    case SoundWave::Noise:
        break;
    }
    return std::sin(6.28318531f * phase);
}

// The loop, every voice's notes one beat each, each note with a short rise and fall so neither a
// note nor the loop's seam clicks.
std::shared_ptr<const Engine::AudioClip> MusicClip(const SoundMusicData& music, const std::string& name) {
    // Whole samples per beat, rounded down. Each voice uses this same length, so voices cannot
    // drift apart.
    const auto beat = static_cast<std::size_t>(music.beat * Engine::AudioClip::kSampleRate);
    std::size_t beats = 0;
    for (const SoundVoiceData& voice : music.voices)
        beats = std::max(beats, voice.notes.size());
    // At least one sample even with no voices or notes, so the clip is never empty.
    std::vector<float> samples(std::max<std::size_t>(beats, 1) * std::max<std::size_t>(beat, 1), 0.0f);
    // No more than a quarter of the beat, so that the rise and the fall cannot meet in a very
    // short note.
    const std::size_t edge = std::min<std::size_t>(beat / 4, Engine::AudioClip::kSampleRate / 100); // 10 ms
    for (const SoundVoiceData& voice : music.voices) {
        for (std::size_t b = 0; b < beats; ++b) {
            // A shorter voice starts again from its first note: with 3 notes against 8 beats it
            // plays 0 1 2 0 1 2 0 1. It is cut at the loop's end, not stretched to fit.
            const float hz = voice.notes[b % voice.notes.size()];
            if (hz <= 0.0f) continue;
            for (std::size_t i = 0; i < beat; ++i) {
                const float t = static_cast<float>(i) / Engine::AudioClip::kSampleRate;
                // Time restarts at 0 for each note, so the phase does too; the envelope is 0 at
                // the first and last sample and hides the jump between notes.
                const float phase = t * hz - std::floor(t * hz);
                float envelope = 1.0f;
                if (edge > 0 && i < edge) envelope = static_cast<float>(i) / static_cast<float>(edge);
                if (edge > 0 && beat - i <= edge)
                    envelope = static_cast<float>(beat - i - 1) / static_cast<float>(edge);
                samples[b * beat + i] += voice.volume * envelope * Wave(voice.wave, phase);
            }
        }
    }
    // Voices are summed freely and limited only here. Clamping inside the loop would make the
    // result depend on the order of the voices.
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<const Engine::AudioClip>(name, std::move(samples));
}
} // namespace

std::shared_ptr<const Engine::AudioClip> SoundTemplateBuilder::Clip(const SoundData& data) {
    if (data.music) return MusicClip(*data.music, data.name);
    const std::uint32_t seed = SoundNameSeed(data.name);
    std::shared_ptr<const Engine::AudioClip> first = SoundToneClip(data.tone, data.name, seed);
    if (!data.second) return first;
    // The next seed, so that two noise layers of one sound do not repeat the same noise.
    std::shared_ptr<const Engine::AudioClip> upper = SoundToneClip(*data.second, data.name, seed + 1);
    const auto offset = static_cast<std::size_t>(data.second->delay * Engine::AudioClip::kSampleRate);
    // The two layers are mixed when the clip is first heard, as they are themselves made.
    const std::size_t frames = std::max(first->FrameCount(), offset + upper->FrameCount());
    // The function holds shared pointers to both layers, so they stay alive until the mix is made.
    // The frame count is fixed beforehand and covers the later of the two ends, which keeps offset
    // + i within the buffer.
    return std::make_shared<const Engine::AudioClip>(
        data.name, frames, [first, upper, offset](std::vector<float>& samples) {
            const std::vector<float>& low = first->Samples();
            std::copy(low.begin(), low.end(), samples.begin());
            const std::vector<float>& high = upper->Samples();
            for (std::size_t i = 0; i < high.size(); ++i)
                samples[offset + i] = std::clamp(samples[offset + i] + high[i], -1.0f, 1.0f);
        });
}

std::shared_ptr<const Engine::Template> SoundTemplateBuilder::Template(const SoundData& data) {
    SoundTemplate::Desc desc;
    desc.clip = Clip(data);
    desc.volume = data.volume;
    // A choice for tones only; a music file has its kind replaced below.
    desc.kind = data.overlap ? SoundTemplate::Kind::OneShot : SoundTemplate::Kind::Instant;
    desc.limit = data.limit;
    if (data.music) {
        // Music loops and fades in and out; whoever plays it keeps the copy.
        desc.kind = SoundTemplate::Kind::Fade;
        auto fade = std::make_shared<DurationCurve>();
        fade->Duration = data.music->fade;
        desc.fade = std::move(fade);
    }
    return SoundTemplate::Make(data.name, std::move(desc));
}

} // namespace Morvane
