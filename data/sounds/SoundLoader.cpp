/*
 * Turns the parsed JSON of one sound file into SoundData, recording bad values as faults and
 * reading on rather than stopping. Load first looks for a "music" object: if there is one,
 * ReadMusic fills the loop and the tones are not read. Otherwise ReadSoundTone reads the main tone
 * and, when there is a "second" object, the tone layered over it. Fallback values come from the
 * freshly built data structs, limits from the constants in SoundLoader.
 */
#include "data/sounds/SoundLoader.h"

#include <array>

namespace Morvane {

namespace {
// Shared by tones and music voices. "noise" therefore parses in a music voice too, and ReadMusic
// has to refuse it afterwards.
constexpr std::array<EnumName<SoundWave>, 4> kSoundWaveNames{{
    {"sine", SoundWave::Sine},
    {"square", SoundWave::Square},
    {"triangle", SoundWave::Triangle},
    {"noise", SoundWave::Noise},
}};

// A tone: "wave", then "frequency" (steady) or "sweep" [from, to] for a pitched wave, or
// "brightness" for noise; "seconds" and "volume".
SoundToneData ReadSoundTone(JsonReader& reader, bool second) {
    SoundToneData tone;
    tone.wave = reader.Enum("wave", tone.wave, SoundLoader::WaveNames());
    // The wave decides which other keys make sense, so it is read first; a key that belongs to the
    // other sort of wave is faulted, not silently ignored.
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
        if (steady && sweep) {
            reader.Fault("sweep", "either \"frequency\" or \"sweep\", not both");
        } else if (sweep) {
            // A glide may fall as well as rise, so the two ends are read one by one.
            std::vector<JsonReader::Item> ends = reader.Items("sweep");
            // Starts from the default pitches, so a list of the wrong length leaves the tone at
            // 440 Hz.
            std::array<float, 2> hzEnds{tone.from, tone.to};
            if (ends.size() != 2) {
                // "sweep" is known to be present here, so the result of Find can be used directly.
                // Only a list of the wrong length is faulted at this point, not a value of another
                // type.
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
            // A steady tone is stored as a glide with equal ends, so the clip builder needs no
            // separate case for it.
            tone.from = tone.to =
                reader.Float("frequency", tone.from, SoundLoader::MIN_FREQUENCY, SoundLoader::MAX_FREQUENCY);
        } else {
            reader.Fault("frequency", "a \"frequency\" in Hz or a \"sweep\" [from, to] for a pitched wave");
        }
    }
    tone.seconds = reader.Float("seconds", tone.seconds, 0.01f, SoundLoader::MAX_SECONDS);
    tone.volume = reader.Float("volume", tone.volume, 0.0f, 1.0f);
    // Only the layered tone has a start time of its own; on the main tone "delay" is not read and
    // stays 0.
    if (second) tone.delay = reader.Float("delay", tone.delay, 0.0f, SoundLoader::MAX_SECONDS);
    return tone;
}

// A music loop: "beat" seconds per note, "fade" seconds in and out, and its "voices", each a
// "wave" (not noise), a "volume" and its "notes" (Hz, 0 a rest).
SoundMusicData ReadMusic(JsonReader& reader) {
    SoundMusicData music;
    music.beat = reader.Float("beat", music.beat, 0.05f, 2.0f);
    music.fade = reader.Float("fade", music.fade, 0.05f, SoundLoader::MAX_SECONDS);
    if (!reader.Has("voices"))
        reader.Fault("voices", "a list of voices { \"wave\", \"volume\", \"notes\" } (missing)");
    std::vector<JsonReader> voices = reader.Objects("voices");
    if (voices.size() > static_cast<std::size_t>(SoundLoader::MAX_MUSIC_VOICES))
        reader.Fault("voices", "at most " + std::to_string(SoundLoader::MAX_MUSIC_VOICES) + " voices");
    for (JsonReader& voice : voices) {
        SoundVoiceData data;
        data.wave = voice.Enum("wave", data.wave, SoundLoader::WaveNames());
        if (data.wave == SoundWave::Noise)
            voice.Fault("wave", "a pitched wave (\"sine\", \"square\" or \"triangle\")");
        data.volume = voice.Float("volume", data.volume, 0.0f, 1.0f);
        const std::string expected =
            "a list of notes in Hz, each 0 (a rest) or " +
            JsonReader::DescribeFloat(SoundLoader::MIN_FREQUENCY, SoundLoader::MAX_FREQUENCY);
        std::vector<JsonReader::Item> notes = voice.Items("notes");
        if (notes.empty() || notes.size() > static_cast<std::size_t>(SoundLoader::MAX_MUSIC_NOTES))
            voice.Fault("notes",
                        "1 to " + std::to_string(SoundLoader::MAX_MUSIC_NOTES) + " notes in Hz (0 a rest)");
        // A note that fails a check is left out, so the notes after it move one beat earlier in
        // the data.
        for (const JsonReader::Item& item : notes) {
            float hz = 0.0f;
            if (!voice.ToFloat(*item.value, item.path, 0.0f, SoundLoader::MAX_FREQUENCY, hz)) continue;
            // The range given to ToFloat has to start at 0 to let rests through, which also admits
            // pitches that are too low. So 0 is kept as a rest, 10 is faulted here and 20 is kept
            // as a note.
            if (hz > 0.0f && hz < SoundLoader::MIN_FREQUENCY) {
                // Added under the item's own path, so that the message points at the one bad note
                // and not at the whole list.
                voice.Faults().Add(voice.File(), item.path, expected);
                continue;
            }
            data.notes.push_back(hz);
        }
        // Keeps the rule that each stored voice has a pitched wave and at least one note.
        // MusicClip takes a beat index modulo the note count, which would divide by zero for a
        // voice without notes.
        if (data.wave != SoundWave::Noise && !data.notes.empty()) music.voices.push_back(std::move(data));
    }
    return music;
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
    if (!reader.Valid()) return data;
    if (std::optional<JsonReader> music = reader.Object("music")) {
        data.music = ReadMusic(*music);
        // A loop is limited to one copy. "overlap" and "limit" are not read from a music file, so
        // these two values are fixed.
        data.overlap = false;
        data.limit = 1;
        return data;
    }
    data.tone = ReadSoundTone(reader, false);
    if (std::optional<JsonReader> second = reader.Object("second"))
        data.second = ReadSoundTone(*second, true);
    data.overlap = reader.Bool("overlap", data.overlap);
    data.limit = reader.Int("limit", data.limit, 1, MAX_LIMIT);
    return data;
}

} // namespace Morvane
