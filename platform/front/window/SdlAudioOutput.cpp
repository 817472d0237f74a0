/*
 * Opens SDL's default playback device and feeds it by queueing samples. A device id of zero means
 * closed, and Close, Queued and Queue do nothing then or report zero. Open closes an earlier
 * device first, so calling it again does not leak one.
 */
#include "platform/front/window/SdlAudioOutput.h"

#include "platform/audio/AudioClip.h"

#include <SDL2/SDL_error.h>

namespace Engine {

bool SdlAudioOutput::Open(std::string& error) {
    Close();
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = nullptr; // queued from the frame loop
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts, so the mixer's format always holds.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (_device == 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens a device paused; queued samples would not play without this.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
}

std::size_t SdlAudioOutput::Queued() const {
    // SDL counts bytes; with one channel, 4096 bytes are 1024 samples.
    return _device ? SDL_GetQueuedAudioSize(_device) / sizeof(float) : 0;
}

void SdlAudioOutput::Queue(std::span<const float> samples) {
    if (_device == 0 || samples.empty()) return;
    SDL_QueueAudio(_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

} // namespace Engine
