/*
 * Reads a sound's JSON into one or two tones and synthesises them into a single clip. Load fills a
 * SoundData through ReadSoundTone, once for the root and once more if there is a "second" object.
 * Template calls Clip, which renders each tone and mixes the second in at its delay, then puts the
 * result in the description of the sound template. No state is kept between calls; the noise seed
 * comes from the sound's name.
 */
#include "level/assets/SoundLoader.h"

#include "audio/SoundTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Template.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Morvane {

namespace {
constexpr std::array<EnumName<SoundWave>, 4> kSoundWaveNames{{
    {"sine", SoundWave::Sine},
    {"square", SoundWave::Square},
    {"triangle", SoundWave::Triangle},
    {"noise", SoundWave::Noise},
}};

// An FNV-1a hash: XOR in a byte, then multiply, with unsigned arithmetic wrapping modulo 2^32.
// Going through unsigned char gives bytes above 127 the same value whether or not plain char is
// signed. A hash of 0 is replaced by 1.
std::uint32_t SoundNameSeed(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash == 0 ? 1u : hash;
}

// A tone: "wave", then "frequency" (steady) or "sweep" [from, to] for a pitched wave, or
// "brightness" for noise; "seconds" and "volume".
SoundToneData ReadSoundTone(JsonReader& reader, bool second) {
    SoundToneData tone;
    // The wave is read first since it decides which of the pitch and brightness fields are
    // allowed.
    tone.wave = reader.Enum("wave", tone.wave, SoundLoader::WaveNames());
    const bool noise = tone.wave == SoundWave::Noise;
    const bool steady = reader.Has("frequency");
    const bool sweep = reader.Has("sweep");
    const std::string hz = JsonReader::DescribeFloat(SoundLoader::MIN_FREQUENCY, SoundLoader::MAX_FREQUENCY);
    if (noise) {
        if (steady) reader.Fault("frequency", "no pitch for a \"noise\" wave (its colour is \"brightness\")");
        if (sweep) reader.Fault("sweep", "no pitch for a \"noise\" wave (its colour is \"brightness\")");
        tone.brightness = reader.Float("brightness", tone.brightness, 0.0f, 1.0f);
    } else {
        if (reader.Has("brightness")) reader.Fault("brightness", "brightness only on a \"noise\" wave");
        // With both given neither is read, and the tone keeps its default pitch.
        if (steady && sweep) {
            reader.Fault("sweep", "either \"frequency\" or \"sweep\", not both");
        } else if (sweep) {
            // A glide may fall as well as rise, so the two ends are read one by one.
            std::vector<JsonReader::Item> ends = reader.Items("sweep");
            std::array<float, 2> hzEnds{tone.from, tone.to};
            // Both ends keep their defaults unless the list has exactly two items. The array check
            // limits this fault to lists of the wrong length.
            if (ends.size() != 2) {
                if (reader.Find("sweep")->is_array())
                    reader.Fault("sweep", "two frequencies [from, to] in Hz, each " + hz);
            } else {
                for (std::size_t i = 0; i < 2; ++i)
                    reader.ToFloat(*ends[i].value, ends[i].path, SoundLoader::MIN_FREQUENCY,
                                   SoundLoader::MAX_FREQUENCY, hzEnds[i]);
            }
            tone.from = hzEnds[0];
            tone.to = hzEnds[1];
        } else if (steady) {
            // A steady pitch is stored as a sweep with equal ends, 440 giving from 440 and to 440,
            // so SoundToneClip needs no separate case for it.
            tone.from = tone.to =
                reader.Float("frequency", tone.from, SoundLoader::MIN_FREQUENCY, SoundLoader::MAX_FREQUENCY);
        } else {
            reader.Fault("frequency", "a \"frequency\" in Hz or a \"sweep\" [from, to] for a pitched wave");
        }
    }
    tone.seconds = reader.Float("seconds", tone.seconds, 0.01f, SoundLoader::MAX_SECONDS);
    tone.volume = reader.Float("volume", tone.volume, 0.0f, 1.0f);
    // Only the second tone reads a delay; the first starts the clip.
    if (second) tone.delay = reader.Float("delay", tone.delay, 0.0f, SoundLoader::MAX_SECONDS);
    return tone;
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
    // Sine leaves the switch for the Sweep call below, which passes no wave.
    case SoundWave::Sine:
        break;
    }
    return Engine::AudioClip::Sweep(name, tone.from, tone.to, tone.seconds, tone.volume);
}
} // namespace

std::span<const EnumName<SoundWave>> SoundLoader::WaveNames() {
    return kSoundWaveNames;
}

SoundData SoundLoader::Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                            AssetFaults& faults) {
    SoundData data;
    data.name = name;
    data.file = file;
    JsonReader reader(root, file, "", faults);
    // An unusable root gives a record with just the name and file filled in and the rest at its
    // defaults.
    if (!reader.Valid()) return data;
    data.tone = ReadSoundTone(reader, false);
    if (std::optional<JsonReader> second = reader.Object("second"))
        data.second = ReadSoundTone(*second, true);
    data.overlap = reader.Bool("overlap", data.overlap);
    data.limit = reader.Int("limit", data.limit, 1, MAX_LIMIT);
    return data;
}

std::shared_ptr<const Engine::AudioClip> SoundLoader::Clip(const SoundData& data) {
    const std::uint32_t seed = SoundNameSeed(data.name);
    std::shared_ptr<const Engine::AudioClip> first = SoundToneClip(data.tone, data.name, seed);
    if (!data.second) return first;
    // The seed differs from the first tone's, so two noise layers are not generated from the same
    // one.
    std::shared_ptr<const Engine::AudioClip> upper = SoundToneClip(*data.second, data.name, seed + 1);
    // The delay becomes a whole number of frames, with any fraction cut off: 0.5 seconds is half
    // of kSampleRate.
    const auto offset = static_cast<std::size_t>(data.second->delay * Engine::AudioClip::kSampleRate);
    std::vector<float> samples = first->Samples();
    // The clip grows only when the second tone ends later: 100 frames, an offset of 80 and 50 more
    // make 130, while an offset of 20 leaves 100. Added frames start as silence, which also fills
    // any gap between the tones.
    samples.resize(std::max(samples.size(), offset + upper->FrameCount()), 0.0f);
    // Sums are held to the range -1 to 1, so 0.7 + 0.6 gives 1 and not 1.3.
    for (std::size_t i = 0; i < upper->FrameCount(); ++i)
        samples[offset + i] = std::clamp(samples[offset + i] + upper->Samples()[i], -1.0f, 1.0f);
    return std::make_shared<const Engine::AudioClip>(data.name, std::move(samples));
}

std::shared_ptr<const Engine::Template> SoundLoader::Template(const SoundData& data) {
    SoundTemplate::Desc desc;
    desc.clip = Clip(data);
    // Each tone's own volume already went into its samples; this one is handed on separately for
    // the sound as a whole.
    desc.volume = data.volume;
    desc.kind = data.overlap ? SoundTemplate::Kind::OneShot : SoundTemplate::Kind::Instant;
    desc.limit = data.limit;
    return SoundTemplate::Make(data.name, std::move(desc));
}

} // namespace Morvane
