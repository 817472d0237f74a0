/*
 * Plays sounds through a fixed array of voices, in which a voice without a clip is free. Play
 * fills a slot and returns its index with a generation, and later calls resolve that id through
 * Find, so a stale one has no effect. At the end of a frame Pump either mixes a chunk for the
 * output or turns the elapsed time into samples for Skip. Mix and Skip move the same positions and
 * end voices by the same rule.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float Level(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
} // namespace

AudioMixer::AudioMixer(Scene& scene) : _scene(scene) {
    // Enough for a long frame's worth of sound; Pump never asks for more than this at once.
    _scratch.resize(static_cast<std::size_t>(AudioClip::kSampleRate / 4));
    scene.EndOfFrame().Add([this] { Pump(_scene.GetTime().UnscaledDeltaTime()); }, this);
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    if (!voice || voice.slot >= kVoices) return nullptr;
    Voice& found = _voices[voice.slot];
    // The generation tells a reused slot from the sound the id was given for; the clip test
    // catches a voice that ended and was not replaced.
    return found.clip && found.generation == voice.generation ? &found : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

VoiceId AudioMixer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // Refusing empty clips keeps every playing voice's position below its length. Mix would loop
    // forever on an empty looping clip, and Skip would divide by zero.
    if (!clip || clip->FrameCount() == 0) return {};
    std::size_t slot = kVoices;
    for (std::size_t i = 0; i < kVoices && slot == kVoices; ++i)
        if (!_voices[i].clip) slot = i;
    if (slot == kVoices) {
        // All busy: the oldest one-shot gives way, else the oldest loop.
        for (bool loops : {false, true}) {
            // `slot` still equal to kVoices means nothing found yet. If all 32 voices loop, the
            // first pass finds none and the second takes the lowest `started`.
            for (std::size_t i = 0; i < kVoices; ++i)
                if (_voices[i].loop == loops &&
                    (slot == kVoices || _voices[i].started < _voices[slot].started))
                    slot = i;
            if (slot != kVoices) break;
        }
    }
    Voice& voice = _voices[slot];
    voice.clip = clip;
    voice.position = 0;
    voice.volume = Level(volume);
    voice.loop = loop;
    voice.started = ++_starts;
    // Makes ids from the slot's previous sound stale. On wrap-around 0 is skipped, since it marks
    // an id as none.
    if (++voice.generation == 0) voice.generation = 1;
    return {static_cast<std::uint32_t>(slot), voice.generation};
}

void AudioMixer::Stop(VoiceId voice) {
    if (Voice* found = Find(voice)) End(*found);
}

void AudioMixer::StopAll() {
    for (Voice& voice : _voices)
        End(voice);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* found = Find(voice)) found->volume = Level(volume);
}

std::size_t AudioMixer::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    _master = Level(volume);
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const float master = _muted ? 0.0f : _master;
    for (Voice& voice : _voices) {
        if (!voice.clip) continue;
        const std::vector<float>& samples = voice.clip->Samples();
        const float gain = voice.volume * master;
        std::size_t written = 0;
        // A short loop goes round several times: 100 samples into a buffer of 250 make two full
        // passes and half a third. End may free the clip and `samples` with it, so the clip is
        // tested before they are read again.
        while (written < out.size() && voice.clip) {
            const std::size_t n = std::min(out.size() - written, samples.size() - voice.position);
            // A silent voice skips only the adding; its position still advances below.
            if (gain > 0.0f)
                for (std::size_t i = 0; i < n; ++i)
                    out[written + i] += gain * samples[voice.position + i];
            written += n;
            voice.position += n;
            if (voice.position >= samples.size()) {
                if (voice.loop)
                    voice.position = 0;
                else
                    End(voice);
            }
        }
    }
    // Limited after summing, as voices add up: two at 0.7 give 1.4, cut to 1.
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

void AudioMixer::Skip(std::size_t count) {
    for (Voice& voice : _voices) {
        if (!voice.clip) continue;
        // Uses the stored frame count rather than Samples, which would synthesise the clip.
        const std::size_t length = voice.clip->FrameCount();
        if (voice.loop) {
            // With length 100, position 90 and count 250 this gives (90 + 50) % 100 = 40.
            voice.position = (voice.position + count % length) % length;
        } else if (count >= length - voice.position) {
            End(voice);
        } else {
            voice.position += count;
        }
    }
}

void AudioMixer::Pump(float realDelta) {
    if (_output) {
        // About 3528 samples; with 3000 still queued, some 528 are added.
        const auto lead = static_cast<std::size_t>(kLeadSeconds * AudioClip::kSampleRate);
        const std::size_t queued = _output->Queued();
        if (queued >= lead) return;
        const std::size_t wanted = std::min(lead - queued, _scratch.size());
        const std::span<float> chunk(_scratch.data(), wanted);
        Mix(chunk);
        _output->Queue(chunk);
        return;
    }
    if (!(realDelta > 0.0f) || !std::isfinite(realDelta)) return;
    // The fraction is carried over so rounding does not build up: 705.6 samples owed skips 705 and
    // leaves 0.6 for the next frame.
    _owedSamples += static_cast<double>(realDelta) * AudioClip::kSampleRate;
    const auto whole = static_cast<std::size_t>(_owedSamples);
    _owedSamples -= static_cast<double>(whole);
    if (whole > 0) Skip(whole);
}

} // namespace Engine
