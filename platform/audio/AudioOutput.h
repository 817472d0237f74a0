#pragma once
#include <cstddef>
#include <span>

namespace Engine {

// Where the mixer's sound goes: a device fed from the game's own thread by queueing mono samples
// at AudioClip::kSampleRate (no callback thread in game code, which a browser build cannot have).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Samples queued and not yet played.
    virtual std::size_t Queued() const = 0;
    virtual void Queue(std::span<const float> samples) = 0;
};

} // namespace Engine
