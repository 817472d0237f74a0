/*
 * Checks a sound source component through the samples its scene's mixer produces. The fixture
 * gives one object a source with a four-frame clip at 0.5, and the tests drive the source, then
 * pull single frames to hear the effect. Voices live in the mixer, so its playing count shows what
 * the source has started, restarted or left running.
 */
#include "platform/audio/AudioSource.h"

#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
using namespace Engine;

std::shared_ptr<const AudioClip> Level(float value, std::size_t frames) {
    return std::make_shared<const AudioClip>("level", std::vector<float>(frames, value));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : mixer(AudioMixer::Of(scene)), object(scene.CreateObject("Speaker")) {
        scene.SetSettings(&settings);
        source = &object.AddComponent<AudioSource>(Level(0.5f, 4), 1.0f);
        scene.Start();
    }

    // Each call moves every playing voice on by one frame, so the number of calls tells how far a
    // clip has got.
    float MixOne() {
        float out = 0.0f;
        mixer.Mix({&out, 1});
        return out;
    }

    Scene scene;
    MemorySettings settings;
    AudioMixer& mixer;
    SceneObject& object;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesToWhatIsAlreadyPlaying) {
    struct Case {
        float set, kept;
    };
    // Values above 1 become 1, negative ones become 0, and NaN is kept as 0 too.
    for (const Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->Volume(), c.kept) << c.set;
    }
    source->SetVolume(1.0f);
    source->Play();
    EXPECT_FLOAT_EQ(MixOne(), 0.5f);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(MixOne(), 0.25f) << "a playing voice follows the source's volume";
}

TEST_F(AudioSourceTest, MuteSilencesEveryVoiceWhileTheyRunOn) {
    source->Play();
    // The clip gives 0.5 and the one-shot 0.5 * 0.5 = 0.25, which makes 0.75 together.
    source->PlayOneShot(0.5f);
    EXPECT_FLOAT_EQ(MixOne(), 0.75f) << "the one-shot overlaps the clip";
    source->SetMute(true);
    EXPECT_EQ(MixOne(), 0.0f);
    EXPECT_TRUE(source->IsPlaying()) << "muted is still playing";
    source->SetMute(false);
    EXPECT_FLOAT_EQ(MixOne(), 0.75f);
    EXPECT_FLOAT_EQ(MixOne(), 0.75f);
    EXPECT_FALSE(source->IsPlaying()) << "four frames went by, muted or not";
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsEverything) {
    source->Play();
    // Three of the four frames are used up here. Without a restart, the single mix after the next
    // Play would end the clip.
    MixOne();
    MixOne();
    MixOne();
    source->Play();
    EXPECT_EQ(mixer.PlayingCount(), 1u) << "the clip restarts on its own voice";
    MixOne();
    EXPECT_TRUE(source->IsPlaying()) << "from its beginning";
    source->PlayOneShot();
    source->PlayOneShot();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, LoopsUntilItsObjectIsHiddenAndPlaysNothingWhileHidden) {
    source->SetLoop(true);
    source->Play();
    // Ten frames are more than two rounds of the four-frame clip.
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(MixOne(), 0.5f);
    object.SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "hiding the object stops its sound";
    source->Play();
    source->PlayOneShot();
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsBeyondTheTrackedOnesRunOutWithoutACut) {
    // One more than the source can keep track of, so Stop reaches kOneShots of them and one goes
    // on playing.
    for (std::size_t i = 0; i < AudioSource::kOneShots + 1; ++i)
        source->PlayOneShot(0.25f);
    EXPECT_EQ(mixer.PlayingCount(), AudioSource::kOneShots + 1);
    source->Stop();
    EXPECT_EQ(mixer.PlayingCount(), 1u) << "the untracked oldest one plays to its end";
}

} // namespace
