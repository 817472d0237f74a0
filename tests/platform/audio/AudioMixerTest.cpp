/*
 * Checks how the mixer turns playing clips into output samples, and how clips make those samples.
 * The fixture ties a mixer to a started scene, and most tests start voices with Play, pull frames
 * with Mix and compare them with hand-worked sums. Each frame pulled moves the voices on, so the
 * order and size of the Mix calls is part of what is tested. Two tests go through scene.Step
 * instead, one with no output and one with a fake queue. The clip tests look at generated tones,
 * sweeps and noise directly.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioOutput.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
using namespace Engine;

// Every sample is the same, so an expected mix is just the value times the volumes, and the frame
// count alone decides when the voice ends.
std::shared_ptr<const AudioClip> Constant(float value, std::size_t frames) {
    return std::make_shared<const AudioClip>("constant", std::vector<float>(frames, value));
}

class AudioMixerTest : public ::testing::Test {
protected:
    // The mixer comes from the scene, so scene has to be declared before the mixer reference:
    // members are initialised in declaration order.
    AudioMixerTest() : mixer(AudioMixer::Of(scene)) {
        scene.SetSettings(&settings);
        scene.Start();
    }

    // The buffer starts at 7.0, a value no clamped mix can give, so samples that were added to or
    // left untouched would show up in the result.
    std::vector<float> Mix(std::size_t count) {
        std::vector<float> out(count, 7.0f);
        mixer.Mix(out);
        return out;
    }

    Scene scene;
    MemorySettings settings;
    AudioMixer& mixer;
};

TEST_F(AudioMixerTest, VoicesAddWithTheirVolumesAndTheSumIsClamped) {
    // The first voice gives 0.5 * 0.5 = 0.25 for four frames and the second 0.25 for two, so the
    // sum is 0.5 twice, then 0.25 twice, then silence in the fifth frame.
    mixer.Play(Constant(0.5f, 4), 0.5f);
    mixer.Play(Constant(0.25f, 2));
    EXPECT_EQ(Mix(5), (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f, 0.0f})) << "overwrites what was there";
    EXPECT_EQ(mixer.PlayingCount(), 0u) << "one-shots end with their clip";

    // Three voices at 0.5 add up to 1.5, which has to come out as 1.0.
    for (int i = 0; i < 3; ++i)
        mixer.Play(Constant(0.5f, 1));
    EXPECT_EQ(Mix(1), std::vector<float>{1.0f});
    mixer.SetMasterVolume(0.5f);
    // The master volume scales the voice too: 0.5 * 0.5 = 0.25.
    mixer.Play(Constant(0.5f, 1));
    EXPECT_EQ(Mix(1), std::vector<float>{0.25f});
}

TEST_F(AudioMixerTest, MuteSilencesButSoundsStillEndOnTime) {
    const VoiceId voice = mixer.Play(Constant(0.5f, 4));
    mixer.SetMuted(true);
    // Three of the four frames pass in silence, so one is left after unmuting: the next mix holds
    // 0.5 and then 0.
    EXPECT_EQ(Mix(3), std::vector<float>(3, 0.0f));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetMuted(false);
    EXPECT_EQ(Mix(2), (std::vector<float>{0.5f, 0.0f})) << "the sound went on while muted";
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, LoopsWrapUntilStoppedAndAStaleIdStopsNothing) {
    auto ramp = std::make_shared<const AudioClip>("ramp", std::vector<float>{0.1f, 0.2f, 0.3f});
    const VoiceId loop = mixer.Play(ramp, 1.0f, true);
    // Seven frames of a three-sample clip are two full rounds and one sample more, which leaves
    // the loop at its second sample.
    EXPECT_EQ(Mix(7), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    mixer.Skip(5);
    EXPECT_EQ(Mix(1), std::vector<float>{0.1f}) << "skipping wraps too: 7 + 5 samples in is the start again";
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));

    // Reusing the slot is what makes this a real check: both ids name the same slot, so the slot
    // alone cannot tell the old sound from the new one.
    const VoiceId next = mixer.Play(ramp); // takes the freed slot
    EXPECT_EQ(next.slot, loop.slot);
    mixer.Stop(loop);
    EXPECT_TRUE(mixer.IsPlaying(next)) << "an old id does not reach the new sound in its slot";
    // A volume change through the old id must be ignored as well; otherwise the new sound would be
    // silent in the next mix.
    mixer.SetVolume(loop, 0.0f);
    EXPECT_EQ(Mix(1), std::vector<float>{0.1f});
}

TEST_F(AudioMixerTest, WithEveryVoiceBusyTheOldestOneShotMakesWay) {
    // The loop is started first so that it is the oldest voice of all. The one-shots then fill the
    // remaining kVoices - 1 places, and the extra sound can only start if one of them is dropped.
    const VoiceId loop = mixer.Play(Constant(0.01f, 100), 1.0f, true);
    std::vector<VoiceId> shots;
    for (std::size_t i = 1; i < AudioMixer::kVoices; ++i)
        shots.push_back(mixer.Play(Constant(0.01f, 100)));
    const VoiceId extra = mixer.Play(Constant(0.01f, 100));
    EXPECT_TRUE(mixer.IsPlaying(extra));
    EXPECT_TRUE(mixer.IsPlaying(loop)) << "older, but a loop";
    EXPECT_FALSE(mixer.IsPlaying(shots.front()));
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));
    EXPECT_EQ(mixer.PlayingCount(), AudioMixer::kVoices);
}

TEST_F(AudioMixerTest, NothingPlaysFromAnEmptyClipOrNoClip) {
    // Play still returns an id when it starts nothing, but that id tests as false.
    EXPECT_FALSE(mixer.Play(nullptr));
    EXPECT_FALSE(mixer.Play(std::make_shared<const AudioClip>("empty", std::vector<float>{})));
    EXPECT_EQ(mixer.PlayingCount(), 0u);
}

// Headless runs have no device: a sound still lasts its length in the frames' real time.
TEST_F(AudioMixerTest, WithoutAnOutputVoicesFollowTheFramesRealTime) {
    const VoiceId voice = mixer.Play(Constant(0.5f, AudioClip::kSampleRate / 10)); // 0.1 s
    // Five steps make 5/60 = 0.083 s and seven make 0.117 s. The state after six is not checked,
    // because that is 0.1 s, right on the clip's end, where float rounding could decide.
    for (int i = 0; i < 5; ++i)
        scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "0.083 s in";
    scene.Step(1.0f / 60.0f);
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "0.117 s in";
}

// Stands in for a sound device. It keeps all samples it was ever given, so their order can be
// checked afterwards, and the test moves played forward by hand to act as playback.
class QueueOutput : public AudioOutput {
public:
    // Played must not pass the number of samples queued, or this unsigned difference wraps to a
    // huge value.
    std::size_t Queued() const override { return queued.size() - played; }
    void Queue(std::span<const float> samples) override {
        queued.insert(queued.end(), samples.begin(), samples.end());
    }
    std::vector<float> queued;
    std::size_t played = 0;
};

TEST_F(AudioMixerTest, TheOutputIsKeptALittleAheadAndFedInOrder) {
    QueueOutput output;
    mixer.SetOutput(&output);
    const auto lead = static_cast<std::size_t>(AudioMixer::kLeadSeconds * AudioClip::kSampleRate);
    auto ramp = std::make_shared<const AudioClip>("ramp", [&] {
        // The clip is twice the lead, so it cannot run out during the test, which uses one and a
        // half leads. The samples rise steadily, so a gap, a repeat or a swap between two feeds
        // would show as a wrong value.
        std::vector<float> s(lead * 2);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<float>(i) / static_cast<float>(s.size());
        return s;
    }());
    mixer.Play(ramp);
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(output.Queued(), lead);
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(output.queued.size(), lead) << "the queue was full: nothing more";
    // With half the lead played, the next step should top up only that half, giving lead + lead /
    // 2 samples in total.
    output.played = lead / 2;
    scene.Step(1.0f / 60.0f);
    ASSERT_EQ(output.queued.size(), lead + lead / 2);
    for (std::size_t i = 0; i < output.queued.size(); ++i)
        ASSERT_FLOAT_EQ(output.queued[i], ramp->Samples()[i]) << "sample " << i;
    // The output is a local and dies before the fixture's scene and mixer, so it is detached while
    // it still exists.
    mixer.SetOutput(nullptr);
}

TEST(AudioClip, TonesHaveTheirPitchLengthAndNoClicks) {
    const auto tone = AudioClip::Tone("beep", 440.0f, 0.5f, 0.4f);
    EXPECT_EQ(tone->FrameCount(), static_cast<std::size_t>(AudioClip::kSampleRate / 2));
    EXPECT_NEAR(tone->Length(), 0.5f, 1e-4f);
    const std::vector<float>& s = tone->Samples();
    int crossings = 0;
    float peak = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // A crossing is a change of sign between neighbours, with zero counted as positive. 440 Hz
        // for 0.5 s is 220 cycles, so about 440 crossings; the tolerance leaves room at the ends.
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
        peak = std::max(peak, std::abs(s[i]));
    }
    EXPECT_NEAR(crossings, 440, 4) << "two crossings a cycle over half a second";
    EXPECT_LE(peak, 0.4f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_NEAR(s.front(), 0.0f, 1e-3f) << "fades in";
    EXPECT_NEAR(s.back(), 0.0f, 1e-3f) << "fades out";

    const auto sweep = AudioClip::Sweep("rise", 200.0f, 800.0f, 0.5f);
    int early = 0, late = 0;
    const std::vector<float>& w = sweep->Samples();
    // Crossings are counted apart for the two halves of the clip; the same time holds more of them
    // when the pitch is higher.
    for (std::size_t i = 1; i < w.size(); ++i)
        if ((w[i - 1] < 0.0f) != (w[i] < 0.0f)) (i < w.size() / 2 ? early : late) += 1;
    EXPECT_GT(late, early) << "the pitch rises";
}

TEST(AudioClip, NoiseIsRepeatableBySeedAndBadNumbersGiveSilence) {
    const auto a = AudioClip::Noise("hit", 0.1f, 0.5f, 1.0f, 3);
    const auto b = AudioClip::Noise("hit", 0.1f, 0.5f, 1.0f, 3);
    // Only the last argument, the seed, differs from the two clips above.
    const auto c = AudioClip::Noise("hit", 0.1f, 0.5f, 1.0f, 4);
    EXPECT_EQ(a->Samples(), b->Samples());
    EXPECT_NE(a->Samples(), c->Samples());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A length that is NaN or negative gives a clip with no frames, while a NaN pitch and volume
    // with a good length give samples that are all zero.
    EXPECT_EQ(AudioClip::Tone("x", 440.0f, nan)->FrameCount(), 0u);
    EXPECT_EQ(AudioClip::Tone("x", 440.0f, -1.0f)->FrameCount(), 0u);
    const auto quiet = AudioClip::Tone("x", nan, 0.1f, nan);
    EXPECT_TRUE(
        std::all_of(quiet->Samples().begin(), quiet->Samples().end(), [](float v) { return v == 0.0f; }));
}

} // namespace

// A synthesised clip knows its length at once and makes its samples when first asked for (a run
// without sound output never does); a mixer playing it makes them as it mixes.
TEST_F(AudioMixerTest, SynthesisedSamplesAreMadeOnFirstUse) {
    const std::shared_ptr<const AudioClip> clips[] = {AudioClip::Tone("tone", 440.0f, 0.25f),
                                                      AudioClip::Sweep("sweep", 300.0f, 600.0f, 0.25f),
                                                      AudioClip::Noise("noise", 0.25f)};
    for (const auto& clip : clips) {
        // This has to be checked before anything asks for the samples, since asking makes them.
        // The frame count and length read next are known without that.
        EXPECT_FALSE(clip->Synthesised()) << clip->Name();
        EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(AudioClip::kSampleRate / 4)) << clip->Name();
        EXPECT_NEAR(clip->Length(), 0.25f, 1e-4f) << clip->Name();
    }
    EXPECT_EQ(clips[0]->Samples().size(), clips[0]->FrameCount());
    EXPECT_TRUE(clips[0]->Synthesised());

    ASSERT_TRUE(mixer.Play(clips[2]));
    // The buffer starts silent, so a sample other than zero after mixing can only come from the
    // noise clip.
    std::vector<float> out(64, 0.0f);
    mixer.Mix(out);
    EXPECT_TRUE(clips[2]->Synthesised());
    EXPECT_NE(out, std::vector<float>(64, 0.0f)) << "the noise is heard";
    EXPECT_FALSE(clips[1]->Synthesised()) << "a clip never played stays unmade";
}
