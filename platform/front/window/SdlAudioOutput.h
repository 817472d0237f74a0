#pragma once
#include "platform/audio/AudioOutput.h"

#include <SDL2/SDL_audio.h>
#include <string>

namespace Engine {

// The default SDL audio device as the mixer's output: mono float samples queued from the game's
// thread (SDL_QueueAudio), so no callback of ours runs on SDL's audio thread.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override { Close(); }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Needs SDL's audio subsystem. False (with the reason in `error`) when no device opens.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return _device != 0; }

    std::size_t Queued() const override;
    void Queue(std::span<const float> samples) override;

private:
    SDL_AudioDeviceID _device = 0;
};

} // namespace Engine
