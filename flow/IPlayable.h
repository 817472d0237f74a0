#pragma once

namespace Morvane {

// Something taken from a pool that starts its effect when asked (a sound, a particle burst).
class IPlayable {
public:
    virtual ~IPlayable() = default;
    virtual void Play() = 0;
};

} // namespace Morvane
