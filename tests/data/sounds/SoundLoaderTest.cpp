/*
 * Follows sounds from JSON text to loaded data, to a clip of samples and to a playing source. The
 * fault tests run small broken texts through LoadSound and look for the field each one should
 * name. The chime and music tests require an empty fault list first and then measure the clip
 * built from the data. Where a sound is played, the scene is given its settings and started before
 * an Audio is taken from its pools; the music test then steps the scene to let the fade run.
 */
#include "data/sounds/SoundLoader.h"
#include "data/sounds/SoundTemplateBuilder.h"

#include "audio/Audio.h"
#include "data/AssetLibrary.h"
#include "flow/ObjectPools.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Morvane;

namespace {

constexpr const char* kSoundFile = "sounds/chime.json";

// The assets folder of the source tree this test was compiled from.
std::filesystem::path SoundSourceAssets() {
    return std::filesystem::path(MORVANE_SOURCE_DIR) / "assets";
}

// Gives each text the same file label and the name "chime", so the fault tables need to list only
// the field. The text is parsed before the loader is called, so it has to be well-formed JSON: a
// syntax error would not end up in the fault list.
SoundData LoadSound(const char* text, AssetFaults& faults) {
    return SoundLoader::Load(JsonReader::Json::parse(text, nullptr, true, true), kSoundFile, "chime", faults);
}

} // namespace

TEST(SoundLoader, ReadsAChimeAndMakesItsLayeredClip) {
    AssetFaults faults;
    const SoundData data = LoadSound(R"({
        "wave": "sine", "sweep": [880, 1320], "seconds": 0.1, "volume": 0.4,
        "second": {"wave": "triangle", "frequency": 1760, "delay": 0.05, "seconds": 0.2, "volume": 0.3},
        "overlap": false, "limit": 3
    })",
                                     faults);
    EXPECT_TRUE(faults.Empty()) << faults.Format("assets");
    // A sweep fills both ends of the tone, from and to. The second tone has a single "frequency"
    // instead, which is read back from its from.
    EXPECT_EQ(data.tone.from, 880.0f);
    EXPECT_EQ(data.tone.to, 1320.0f);
    // Stops here if there is no second tone, because the lines below dereference it.
    ASSERT_TRUE(data.second.has_value());
    EXPECT_EQ(data.second->wave, SoundWave::Triangle);
    EXPECT_EQ(data.second->from, 1760.0f);
    EXPECT_EQ(data.second->delay, 0.05f);
    EXPECT_FALSE(data.overlap);
    EXPECT_EQ(data.limit, 3);

    const auto clip = SoundTemplateBuilder::Clip(data);
    // The second tone starts at 0.05 and lasts 0.2, so it ends at 0.25, well after the first one's
    // 0.1. The tolerance allows for a length in whole samples.
    EXPECT_NEAR(clip->Length(), 0.25f, 1e-3f) << "the second tone ends last";
    const std::vector<float>& samples = clip->Samples();
    EXPECT_LT(std::abs(samples.front()), 1e-3f) << "starts without a click";
    EXPECT_LT(std::abs(samples.back()), 1e-3f) << "ends without a click";
    // The tones overlap between 0.05 and 0.1 seconds, where their volumes can add up to 0.4 + 0.3
    // = 0.7 and no more.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) <= 0.7f; }));
    EXPECT_EQ(SoundTemplateBuilder::Clip(data)->Samples(), samples) << "the same file, the same sound";
}

TEST(SoundLoader, FaultsNameTheFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Some rows are wrong by combination and not by value: a noise takes no frequency, a tone
    // takes a frequency or a sweep but not both, and "delay" is for the second tone only. Paths go
    // down to the culprit, so in [300, 99999] the fault is at sweep[1], while a sweep with one
    // number is a fault of the whole field.
    const Case cases[] = {
        {R"({"wave": "sine", "seconds": 0.1})", "frequency"},
        {R"({"wave": "noise", "frequency": 300})", "frequency"},
        {R"({"wave": "sine", "frequency": 300, "sweep": [1, 2]})", "sweep"},
        {R"({"wave": "sine", "sweep": [300]})", "sweep"},
        {R"({"wave": "sine", "sweep": [300, 99999]})", "sweep[1]"},
        {R"({"wave": "sine", "frequency": 300, "brightness": 0.5})", "brightness"},
        {R"({"wave": "buzz", "frequency": 300})", "wave"},
        {R"({"frequency": 300, "seconds": 9})", "seconds"},
        {R"({"frequency": 300, "volume": 2})", "volume"},
        {R"({"frequency": 300, "limit": 0})", "limit"},
        {R"({"frequency": 300, "second": {"wave": "noise", "delay": -1}})", "second.delay"},
        {R"({"frequency": 300, "delay": 0.1})", "delay"},
    };
    for (const Case& c : cases) {
        AssetFaults faults;
        LoadSound(c.text, faults);
        // Looks for the named field among the faults, so a text may raise others as well.
        EXPECT_TRUE(faults.Contains(kSoundFile, c.field)) << c.text << "\n" << faults.Format("assets");
    }
}

TEST(SoundLoader, TheShippedSoundsLoadCleanAndPlayFromTheirPools) {
    AssetFaults faults;
    const auto library = AssetLibrary::Load(SoundSourceAssets(), faults);
    ASSERT_TRUE(library);
    EXPECT_TRUE(faults.Empty()) << faults.Format("assets");
    // Each of these names has to be there; further sound files do not disturb the test.
    for (const char* name : {"gem", "key", "heart", "ammo", "shot", "hit", "monsterDeath", "obstacleCrash",
                             "bossHit", "bossThrown", "stripLanding", "victory", "defeat", "click", "tap"})
        EXPECT_TRUE(library->Sounds().contains(name)) << name;

    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    scene.Start();
    const auto gem = SoundTemplateBuilder::Template(library->Sounds().find("gem")->second);
    Audio* audio = ObjectPools::Of(scene).Take<Audio>(*gem);
    ASSERT_NE(audio, nullptr);
    audio->Play();
    EXPECT_TRUE(audio->Object().GetComponent<Engine::AudioSource>()->IsPlaying());
}

TEST(SoundLoader, AMusicLoopPlaysItsVoicesABeatANoteAndLoopsWithFades) {
    AssetFaults faults;
    // A note of 0 is a rest. The second voice has two notes against four and is repeated, so the
    // beats are 440 with 110, silence, 660 with 110, and 880 alone.
    const SoundData data = LoadSound(R"({"music": {"beat": 0.1, "fade": 0.5, "voices": [
        {"wave": "triangle", "volume": 0.3, "notes": [440, 0, 660, 880]},
        {"wave": "sine", "volume": 0.2, "notes": [110, 0]}
    ]}})",
                                     faults);
    EXPECT_TRUE(faults.Empty()) << faults.Format("assets");
    ASSERT_TRUE(data.music.has_value());
    ASSERT_EQ(data.music->voices.size(), 2u);

    const auto clip = SoundTemplateBuilder::Clip(data);
    EXPECT_NEAR(clip->Length(), 0.4f, 1e-3f) << "four beats: the longest voice, the shorter one repeats";
    const std::vector<float>& samples = clip->Samples();
    // The clip is four beats long, so a quarter of the samples is one beat, and beat b covers the
    // samples from b * beat up to but not including (b + 1) * beat.
    const std::size_t beat = samples.size() / 4;
    const auto loudest = [&samples, beat](std::size_t b) {
        float most = 0.0f;
        for (std::size_t i = b * beat; i < (b + 1) * beat; ++i)
            most = std::max(most, std::abs(samples[i]));
        return most;
    };
    // The louder voice has a volume of 0.3, so a peak above that needs both voices at once.
    EXPECT_GT(loudest(0), 0.3f) << "both voices sound on the first beat";
    // Exactly zero: a rest adds nothing, and no tail of the first note may run on into it.
    EXPECT_EQ(loudest(1), 0.0f) << "both rest on the second";
    EXPECT_GT(loudest(2), 0.3f) << "the bass comes again with the tune's third note";
    EXPECT_LT(std::abs(samples.front()), 1e-3f) << "the loop's seam does not click";
    EXPECT_LT(std::abs(samples.back()), 1e-2f);

    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    scene.Start();
    Audio* audio = ObjectPools::Of(scene).Take<Audio>(*SoundTemplateBuilder::Template(data));
    ASSERT_NE(audio, nullptr);
    audio->Play();
    const auto* source = audio->Object().GetComponent<Engine::AudioSource>();
    EXPECT_TRUE(source->Loop());
    // The fade acts on the source's volume and not on the samples, whose first beat was loud
    // above. The loop can therefore come round again at full strength.
    EXPECT_LT(source->Volume(), 0.05f) << "it fades in from silence";
    // 45 steps of 1/60 are 0.75 seconds, past the fade of 0.5.
    for (int i = 0; i < 45; ++i)
        scene.Step(1.0f / 60.0f);
    EXPECT_NEAR(source->Volume(), 1.0f, 1e-3f) << "in full after the fade";
}

TEST(SoundLoader, MusicFaultsNameTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A note may be 0 for a rest, but 5 is reported as too low and 99999 as too high. Beat and
    // fade may not be 0, a noise cannot be a voice, and a tone's own fields, such as "frequency",
    // may not stand beside "music".
    const Case cases[] = {
        {R"({"music": {}})", "music.voices"},
        {R"({"music": {"voices": [{"wave": "noise", "notes": [440]}]}})", "music.voices[0].wave"},
        {R"({"music": {"voices": [{"notes": []}]}})", "music.voices[0].notes"},
        {R"({"music": {"voices": [{"notes": [440, 5]}]}})", "music.voices[0].notes[1]"},
        {R"({"music": {"voices": [{"notes": [440, 99999]}]}})", "music.voices[0].notes[1]"},
        {R"({"music": {"beat": 0, "voices": [{"notes": [440]}]}})", "music.beat"},
        {R"({"music": {"fade": 0, "voices": [{"notes": [440]}]}})", "music.fade"},
        {R"({"music": {"voices": [{"notes": [440]}]}, "frequency": 300})", "frequency"},
    };
    for (const Case& c : cases) {
        AssetFaults faults;
        LoadSound(c.text, faults);
        EXPECT_TRUE(faults.Contains(kSoundFile, c.field)) << c.text << "\n" << faults.Format("assets");
    }
}
