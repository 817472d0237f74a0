#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Morvane {

enum class SoundWave : std::uint8_t { Sine, Square, Triangle, Noise };

// One synthesised tone: a steady pitch, a glide from one pitch to another, or a noise burst,
// with a quick attack and a fade to silence over its length.
struct SoundToneData {
    SoundWave wave = SoundWave::Sine;
    float from = 440.0f; // Hz; a steady tone has from == to
    float to = 440.0f;
    float brightness = 1.0f; // noise only: 0 a dull thud, 1 a hiss
    float seconds = 0.2f;
    float volume = 0.5f;
    float delay = 0.0f; // the second tone only: seconds after the first starts
};

// One voice of a music loop: a note per beat, in Hz, 0 for a rest.
struct SoundVoiceData {
    SoundWave wave = SoundWave::Triangle;
    float volume = 0.1f;
    std::vector<float> notes;
};

// A music loop: voices played together, one note per beat each, looped for as long as it plays;
// it fades in as it starts and out as it stops over `fade` seconds. A voice shorter than the
// longest repeats its notes.
struct SoundMusicData {
    float beat = 0.25f;
    float fade = 1.0f;
    std::vector<SoundVoiceData> voices;
};

// A sound file (sounds/<name>.json): its tone, an optional second tone layered over it (a chime's
// upper note), and how its copies overlap. The loudness is in the tones; the source plays at 1.
struct SoundData {
    std::string name;
    std::string file; // relative to the assets folder
    SoundToneData tone;
    std::optional<SoundToneData> second;
    // A music file carries a loop instead of tones.
    std::optional<SoundMusicData> music;
    float volume = 1.0f;
    bool overlap = true; // a repeat plays over the last; false restarts it
    int limit = 8;
    bool readable = true;
};

using SoundIndex = std::map<std::string, SoundData, std::less<>>;

} // namespace Morvane
