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
    EXPECT_EQ(data.tone.from, 880.0f);
    EXPECT_EQ(data.tone.to, 1320.0f);
    ASSERT_TRUE(data.second.has_value());
    EXPECT_EQ(data.second->wave, SoundWave::Triangle);
    EXPECT_EQ(data.second->from, 1760.0f);
    EXPECT_EQ(data.second->delay, 0.05f);
    EXPECT_FALSE(data.overlap);
    EXPECT_EQ(data.limit, 3);

    const auto clip = SoundTemplateBuilder::Clip(data);
    EXPECT_NEAR(clip->Length(), 0.25f, 1e-3f) << "the second tone ends last";
    const std::vector<float>& samples = clip->Samples();
    EXPECT_LT(std::abs(samples.front()), 1e-3f) << "starts without a click";
    EXPECT_LT(std::abs(samples.back()), 1e-3f) << "ends without a click";
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) <= 0.7f; }));
    EXPECT_EQ(SoundTemplateBuilder::Clip(data)->Samples(), samples) << "the same file, the same sound";
}

TEST(SoundLoader, FaultsNameTheFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* field;
    };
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
        EXPECT_TRUE(faults.Contains(kSoundFile, c.field)) << c.text << "\n" << faults.Format("assets");
    }
}

TEST(SoundLoader, TheShippedSoundsLoadCleanAndPlayFromTheirPools) {
    AssetFaults faults;
    const auto library = AssetLibrary::Load(SoundSourceAssets(), faults);
    ASSERT_TRUE(library);
    EXPECT_TRUE(faults.Empty()) << faults.Format("assets");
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
