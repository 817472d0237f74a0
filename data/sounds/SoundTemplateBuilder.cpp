#include "data/sounds/SoundTemplateBuilder.h"

#include "audio/SoundTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Template.h"

#include <algorithm>
#include <vector>

namespace Morvane {

namespace {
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
    case SoundWave::Sine:
        break;
    }
    return Engine::AudioClip::Sweep(name, tone.from, tone.to, tone.seconds, tone.volume);
}
} // namespace

std::shared_ptr<const Engine::AudioClip> SoundTemplateBuilder::Clip(const SoundData& data) {
    const std::uint32_t seed = SoundNameSeed(data.name);
    std::shared_ptr<const Engine::AudioClip> first = SoundToneClip(data.tone, data.name, seed);
    if (!data.second) return first;
    std::shared_ptr<const Engine::AudioClip> upper = SoundToneClip(*data.second, data.name, seed + 1);
    const auto offset = static_cast<std::size_t>(data.second->delay * Engine::AudioClip::kSampleRate);
    // The two layers are mixed when the clip is first heard, as they are themselves made.
    const std::size_t frames = std::max(first->FrameCount(), offset + upper->FrameCount());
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
    desc.kind = data.overlap ? SoundTemplate::Kind::OneShot : SoundTemplate::Kind::Instant;
    desc.limit = data.limit;
    return SoundTemplate::Make(data.name, std::move(desc));
}

} // namespace Morvane
