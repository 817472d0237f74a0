#pragma once
#include "data/JsonReader.h"
#include "data/sounds/SoundData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads one sound file (sounds/<name>.json) into its data; SoundTemplateBuilder makes the sound.
class SoundLoader {
public:
    static constexpr float MIN_FREQUENCY = 20.0f;
    static constexpr float MAX_FREQUENCY = 16000.0f;
    static constexpr float MAX_SECONDS = 5.0f;
    static constexpr int MAX_LIMIT = 32; // the mixer's voices
    static constexpr int MAX_MUSIC_NOTES = 512;
    static constexpr int MAX_MUSIC_VOICES = 4;

    static SoundData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                          AssetFaults& faults);

    static std::span<const EnumName<SoundWave>> WaveNames();
};

} // namespace Morvane
