/*
 * Checks how a sound taken from its object pool is played, faded, muted and handed back. The
 * fixture builds a fading one-second clip and a quarter-second effect as templates; the tests take
 * copies through the scene's pools, step the scene by hand and read the outcome from the audio
 * source. The mute switch belongs to the scene and is kept in its settings, so the settings are
 * attached before anything asks for it. The last test opens a settings file twice to see the mute
 * come back.
 */
#include "audio/Audio.h"
#include "audio/AudioFader.h"
#include "audio/AudioVolume.h"
#include "audio/Music.h"
#include "audio/SoundTemplate.h"
#include "audio/Volume.h"
#include "flow/ObjectPools.h"
#include "flow/PreferencesPersistence.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"
#include "platform/settings/SqliteSettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
using namespace Morvane;

// Ten frames make one second, the length of the fade, so a frame count reads as tenths of a fade.
constexpr float kFrame = 0.1f;

std::shared_ptr<const Engine::AudioClip> Steady(float seconds) {
    return std::make_shared<const Engine::AudioClip>(
        "steady",
        std::vector<float>(static_cast<std::size_t>(seconds * Engine::AudioClip::kSampleRate), 0.5f));
}

// A sound as the game builds it, fading over one second on the straight line.
class AudioTest : public ::testing::Test {
protected:
    // The settings go in before the scene starts and before a test can take a sound, because the
    // mute is read through them.
    AudioTest() {
        scene.SetSettings(&settings);
        auto fade = std::make_shared<DurationCurve>();
        fade->Duration = 1.0f;
        music = SoundTemplate::Make("Music", {Steady(1.0f), 0.8f, SoundTemplate::Kind::Fade, 1, fade});
        effect = SoundTemplate::Make("Effect", {Steady(0.25f), 0.8f, SoundTemplate::Kind::OneShot, 4, {}});
        scene.Start();
    }

    Audio& Take(const std::shared_ptr<const Engine::Template>& sound) {
        return *ObjectPools::Of(scene).Take<Audio>(*sound);
    }
    static Engine::AudioSource& SourceOf(Audio& audio) {
        return *audio.Object().GetComponent<Engine::AudioSource>();
    }
    static AudioVolume& VolumeOf(Audio& audio) { return *audio.Object().GetComponent<AudioVolume>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kFrame);
    }

    Engine::Scene scene;
    Engine::MemorySettings settings;
    std::shared_ptr<const Engine::Template> music, effect;
};

// The authored 0.8 is the ceiling and 0 the floor: setting 2.0 gives 0.8, setting -1.0 gives 0,
// and values between them pass unchanged.
TEST_F(AudioTest, VolumeIsCappedAtWhatTheSoundWasAuthoredWith) {
    AudioVolume& volume = VolumeOf(Take(effect));
    EXPECT_FLOAT_EQ(volume.Max(), 0.8f);
    struct Case {
        float set, heard;
    };
    for (const Case c : {Case{2.0f, 0.8f}, Case{-1.0f, 0.0f}, Case{0.5f, 0.5f}, Case{0.8f, 0.8f}}) {
        volume.Set(c.set);
        EXPECT_FLOAT_EQ(SourceOf(Take(effect)).Volume(), c.heard) << "set " << c.set;
        ObjectPools::Of(scene).Get(*effect).ReturnAll();
    }
}

TEST_F(AudioTest, FadeInRisesToMaxAlongTheFrames) {
    Audio& audio = Take(music);
    Engine::AudioSource& source = SourceOf(audio);
    audio.Play();
    EXPECT_TRUE(source.IsPlaying());
    // A fifth of the maximum, 0.16, leaves room for a small first value without accepting a sound
    // that starts loud.
    EXPECT_LT(source.Volume(), 0.8f * 0.2f) << "starts from silence";
    // Five frames are 0.5 s of a one-second fade, so about 0.4 is due; the tolerance of 0.1 covers
    // a little more than one frame's rise of 0.08.
    Frames(5);
    EXPECT_NEAR(source.Volume(), 0.8f * 0.5f, 0.1f);
    // Eleven frames in total make 1.1 s, just past the end, where the volume must be exactly the
    // maximum.
    Frames(6);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
    EXPECT_FALSE(audio.Object().GetComponent<AudioFader>()->Fading()) << "ends once past its length";
}

TEST_F(AudioTest, FadeOutOnlyActsOnAPlayingSourceAndAFadeInAfterItStartsFromSilence) {
    Audio& audio = Take(music);
    Engine::AudioSource& source = SourceOf(audio);
    audio.Stop();
    EXPECT_FALSE(audio.Object().GetComponent<AudioFader>()->Fading()) << "nothing plays: nothing fades";
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);

    audio.Play();
    // Twelve frames finish the fade-in, so the fade-out below starts from the full 0.8 and stands
    // near 0.4 after five frames.
    Frames(12);
    audio.Stop();
    Frames(5);
    EXPECT_NEAR(source.Volume(), 0.8f * 0.5f, 0.1f) << "half-way out";
    // Play comes in the middle of the fade-out; its volume has to drop from about 0.4 to near
    // silence, not carry on from there.
    audio.Play();
    EXPECT_LT(source.Volume(), 0.8f * 0.2f) << "the fade-in replaces the fade-out from silence";
    Frames(12);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);

    audio.Stop();
    Frames(12);
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "faded out, the music plays on, silent";
}

TEST_F(AudioTest, MuteSilencesEverySoundButKeepsTheFadeGoing) {
    Audio& audio = Take(music);
    Engine::AudioSource& source = SourceOf(audio);
    audio.Play();
    Frames(3);
    Volume::Of(scene).SetMuted(true);
    EXPECT_TRUE(source.Mute());
    EXPECT_TRUE(Engine::AudioMixer::Of(scene).Muted()) << "the mixer follows the switch";
    // Six frames have passed in all, 0.6 s, so the volume is near 0.48 although half of them were
    // muted: mute is a flag beside the volume and leaves the volume alone.
    Frames(3);
    EXPECT_NEAR(source.Volume(), 0.8f * 0.6f, 0.1f) << "the fade went on while muted";
    EXPECT_TRUE(SourceOf(Take(effect)).Mute()) << "a sound taken while muted starts muted";
    Volume::Of(scene).SetMuted(false);
    EXPECT_FALSE(source.Mute());

    bool heard = true;
    Volume::Of(scene).OnUpdated().Add([&](bool muted) { heard = muted; });
    Volume::Of(scene).SetMuted(true);
    EXPECT_TRUE(heard);
    EXPECT_EQ(settings.GetInt(Volume::KEY, -1), 1) << "stored before listeners hear of it";
}

TEST_F(AudioTest, AHiddenSoundNoLongerFollowsTheMute) {
    Audio& audio = Take(effect);
    // Returning the copy comes before muting. A copy that was still in use would be muted by the
    // switch, as the test above shows.
    audio.Return();
    Volume::Of(scene).SetMuted(true);
    EXPECT_FALSE(SourceOf(audio).Mute());
}

TEST_F(AudioTest, AnEffectGoesBackToItsPoolWhenItHasPlayedOut) {
    Audio& first = Take(effect);
    first.Play();
    Audio& second = Take(effect);
    second.Play();
    ObjectPool& pool = ObjectPools::Of(scene).Get(*effect);
    // The clip lasts 0.25 s: after one frame, 0.1 s, both copies still sound, and after four, 0.4
    // s, both have ended and are back.
    Frames(1);
    EXPECT_FALSE(pool.Available()) << "both still sound";
    Frames(3);
    EXPECT_TRUE(pool.Available());
    EXPECT_FALSE(first.Object().ActiveSelf());
    for (const Audio* again : {&Take(effect), &Take(effect)})
        EXPECT_TRUE(again == &first || again == &second) << "the same two copies serve again";
}

TEST_F(AudioTest, MusicTakesItsSoundWhenCreatedAndPlaysItAsAsked) {
    Engine::SceneObject& holder = scene.CreateObject("Music");
    // The holder is inactive while its prefab and play-on-awake flag are set, so that Music finds
    // both when activation creates its sound.
    holder.SetActive(false);
    Music& quiet = holder.AddComponent<Music>();
    quiet.SetPrefab(music);
    quiet.SetPlayOnAwake(false);
    holder.SetActive(true);
    ASSERT_NE(quiet.Instance(), nullptr);
    EXPECT_FALSE(SourceOf(*quiet.Instance()).IsPlaying());
    quiet.Play();
    // Twenty frames are two seconds, twice the clip's length, so a sound that did not loop would
    // have ended by now.
    Frames(20);
    EXPECT_TRUE(SourceOf(*quiet.Instance()).IsPlaying()) << "music loops and stays out of the pool";
    EXPECT_TRUE(quiet.Instance()->Object().ActiveSelf());
}

TEST(VolumeTest, TheMuteSurvivesARestart) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // file.
    const auto file =
        std::filesystem::temp_directory_path() / ("morvane-volume-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    {
        Engine::SqliteSettings settings(file);
        Engine::Scene scene;
        scene.SetSettings(&settings);
        EXPECT_FALSE(Volume::Of(scene).Muted()) << "sound is on by default";
        Volume::Of(scene).SetMuted(true);
        // The block ends after the flush, destroying the scene and the settings, so the second
        // block can learn of the mute only from the file.
        settings.Flush();
    }
    {
        Engine::SqliteSettings settings(file);
        Engine::Scene scene;
        scene.SetSettings(&settings);
        EXPECT_TRUE(Volume::Of(scene).Muted());
        EXPECT_TRUE(Engine::AudioMixer::Of(scene).Muted()) << "the mixer is muted from the first use";
    }
    std::filesystem::remove(file);
}

} // namespace
