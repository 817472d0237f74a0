// The game's sounds in a played level: which events are heard, and the mute switch.
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/LevelResults.h"
#include "audio/SoundBank.h"
#include "audio/Volume.h"
#include "data/AssetCheck.h"
#include "flow/ObjectPools.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <string>

namespace Morvane {
namespace {

constexpr float kSoundsStep = 1.0f / 60.0f;

TEST(GameSounds, APlayedLevelIsHeardAndTheStoredMuteSilencesIt) {
    Engine::MemorySettings settings;
    settings.SetInt(Volume::KEY, 1);
    AssetFaults faults;
    auto assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
    ASSERT_TRUE(assets);
    Engine::Scene scene;
    scene.SetSettings(&settings);
    GameScene::InitializeAtGameStart(settings);
    GameScene game = GameScene::Build(scene, *assets);
    scene.Start();
    EXPECT_TRUE(Engine::AudioMixer::Of(scene).Muted()) << "muted by the stored switch from the start";

    AutoplayBot bot;
    bool ended = false;
    for (int frame = 0; frame < 60 * 60 && !ended; ++frame) {
        bot.BeforeFrame(scene, kSoundsStep);
        scene.Step(kSoundsStep);
        ended = game.Results()->Ended() > 0;
    }
    ASSERT_TRUE(ended) << "the autoplay ends the first level";

    const SoundBank& bank = SoundBank::Of(scene);
    for (const char* name : {"tap", "gem", "shot", "hit", "monsterDeath", "victory"}) {
        const auto& sound = bank.Find(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_GT(ObjectPools::Of(scene).Get(*sound).Count(), 0) << name << " was never played";
    }
    Volume::Of(scene).SetMuted(false);
    EXPECT_FALSE(Engine::AudioMixer::Of(scene).Muted());
    EXPECT_EQ(settings.GetInt(Volume::KEY, -1), 0);
}

} // namespace
} // namespace Morvane
