// The game's sounds in a played level: which events are heard, and the mute switch.
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/LevelResults.h"
#include "audio/Audio.h"
#include "audio/Music.h"
#include "audio/OnRectTransformScalePopupSoundResponse.h"
#include "audio/SoundBank.h"
#include "audio/Volume.h"
#include "data/AssetCheck.h"
#include "flow/LevelSequence.h"
#include "flow/ObjectPools.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane {
namespace {

// Lets the autoplay bot play the first level and judges the sound by the state of the game's
// objects: pooled sound copies, the mixer's mute and the music source's volume. Both tests hand
// the settings to the scene before building and starting the game, then run the bot's BeforeFrame
// ahead of each scene step until the results count an ended level. The bot and the scene get this
// same step, so their clocks agree.
constexpr float kSoundsStep = 1.0f / 60.0f;

TEST(GameSounds, APlayedLevelIsHeardAndTheStoredMuteSilencesIt) {
    Engine::MemorySettings settings;
    // Stored before the game is built, so the mute has to be picked up at the start and not from a
    // later switch.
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
    // The limit is 3600 frames, one minute of game time, so a bot that gets stuck fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && !ended; ++frame) {
        bot.BeforeFrame(scene, kSoundsStep);
        scene.Step(kSoundsStep);
        ended = game.Results()->Ended() > 0;
    }
    ASSERT_TRUE(ended) << "the autoplay ends the first level";

    const SoundBank& bank = SoundBank::Of(scene);
    // The result screen's elements popping up are heard too; the in-level screens' pops are not.
    for (int frame = 0; frame < 400; ++frame)
        scene.Step(kSoundsStep);
    std::vector<OnRectTransformScalePopupSoundResponse*> popSounds;
    scene.FindObjectsOfType(popSounds, true);
    // Without any responder the loop below would pass having checked nothing.
    EXPECT_FALSE(popSounds.empty());
    for (const OnRectTransformScalePopupSoundResponse* response : popSounds)
        for (const Engine::SceneObject* at = &response->Object(); at; at = at->Parent())
            EXPECT_NE(at->Name(), "Screen:combat")
                << response->Object().Name() << " pops with a sound in the level";
    for (const char* name : {"tap", "gem", "shot", "hit", "monsterDeath", "victory", "pop"}) {
        const auto& sound = bank.Find(name);
        ASSERT_TRUE(sound) << name;
        // A copy in the sound's pool is the evidence that it was played. The game was muted all
        // along, so muting silences sounds without keeping them from being played.
        EXPECT_GT(ObjectPools::Of(scene).Get(*sound).Count(), 0) << name << " was never played";
    }
    Volume::Of(scene).SetMuted(false);
    // Checked without a step in between: the switch reaches the mixer and the settings at once.
    EXPECT_FALSE(Engine::AudioMixer::Of(scene).Muted());
    EXPECT_EQ(settings.GetInt(Volume::KEY, -1), 0);
}

// The music fades in once as the level begins, plays through the ride and the duel without
// starting over, and fades out when the victory comes; the mute switch silences it like the rest.
TEST(GameSounds, TheMusicPlaysThroughTheLevelAndFadesOutOnTheResultScreens) {
    Engine::MemorySettings settings;
    AssetFaults faults;
    auto assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
    ASSERT_TRUE(assets);
    Engine::Scene scene;
    scene.SetSettings(&settings);
    GameScene::InitializeAtGameStart(settings);
    GameScene game = GameScene::Build(scene, *assets);
    scene.Start();
    const Music* music = scene.FindObjectOfType<Music>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Instance(), nullptr);
    const auto* source = music->Instance()->Object().GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);

    AutoplayBot bot;
    const Phase* boss = game.Phases()[GameScene::LevelBoss].Get();
    // The quietest volume starts at full and is lowered only after the music has come in, so it
    // means something only together with the check on the loudest.
    float loudest = 0.0f, quietestAfterFull = 1.0f;
    int victoryFrame = -1, frame = 0;
    bool heardInDuel = false, fadingIn = false;
    // Runs on for 150 frames, 2.5 seconds, after the victory to give the fade-out time: a victory
    // at frame 2000 ends the loop at 2150.
    for (; frame < 60 * 60 && (victoryFrame < 0 || frame < victoryFrame + 150); ++frame) {
        bot.BeforeFrame(scene, kSoundsStep);
        scene.Step(kSoundsStep);
        const Phase* phase = game.Sequence()->Current();
        if (game.Results()->Ended() > 0 && victoryFrame < 0) victoryFrame = frame;
        // Measuring stops at the victory, or the wanted fade-out would count as a drop during the
        // level.
        if (victoryFrame >= 0) continue;
        // The copy stands at its authored volume until the fade-in begins from silence.
        fadingIn = fadingIn || (source->IsPlaying() && source->Volume() < 0.1f);
        // Skips the frames before the fade-in, whose authored volume would pass for full and make
        // the fade's silent start look like a restart.
        if (!fadingIn) continue;
        loudest = std::max(loudest, source->Volume());
        // Once full volume has been reached, a single frame at 0.5 stays recorded and fails the
        // check below.
        if (loudest >= 0.99f) quietestAfterFull = std::min(quietestAfterFull, source->Volume());
        heardInDuel = heardInDuel || (phase == boss && source->IsPlaying() && source->Volume() > 0.99f);
    }
    ASSERT_GT(victoryFrame, 0) << "the autoplay wins the first level";
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(fadingIn) << "the music did not fade in";
    EXPECT_GE(loudest, 0.99f) << "the music came in full";
    EXPECT_GE(quietestAfterFull, 0.99f) << "the music started over (or faded) during the level";
    EXPECT_TRUE(heardInDuel) << "the duel had no music";
    EXPECT_LT(source->Volume(), 0.01f) << "the music has faded out on the result screen";

    Volume::Of(scene).SetMuted(true);
    // The volume has already faded to almost nothing here, so the source's own mute flag is what
    // shows that the switch reached it.
    EXPECT_TRUE(source->Mute());
}

} // namespace
} // namespace Morvane
