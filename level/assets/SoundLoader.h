#pragma once
#include "level/assets/JsonReader.h"
#include "level/assets/SoundData.h"

#include <memory>
#include <span>
#include <string>

namespace Engine {
class AudioClip;
class Template;
} // namespace Engine

namespace Morvane {

// Reads one sound file (sounds/<name>.json) and makes what it describes: the synthesised clip
// and the pooled sound template the game plays.
class SoundLoader {
public:
    static constexpr float MIN_FREQUENCY = 20.0f;
    static constexpr float MAX_FREQUENCY = 16000.0f;
    static constexpr float MAX_SECONDS = 5.0f;
    static constexpr int MAX_LIMIT = 32; // the mixer's voices

    static SoundData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                          AssetFaults& faults);

    // The tone, with the second tone added at its delay; the same data gives the same samples.
    static std::shared_ptr<const Engine::AudioClip> Clip(const SoundData& data);
    static std::shared_ptr<const Engine::Template> Template(const SoundData& data);

    static std::span<const EnumName<SoundWave>> WaveNames();
};

} // namespace Morvane
