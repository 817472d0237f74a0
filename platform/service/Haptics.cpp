/*
 * Puts each pulse length into range, queues a record of it stamped with the scene's clock, and
 * plays it at once if a backend is set.
 */
#include "platform/service/Haptics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Haptics::Haptics(Scene& scene) : _scene(scene) {
    _pending.reserve(32);
}

void Haptics::Pulse(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) seconds = SHORT_PULSE;
    seconds = std::min(seconds, MAX_PULSE);
    ++_count;
    // At 256 waiting records the oldest goes first, so the queue never passes MAX_PENDING.
    if (_pending.size() >= MAX_PENDING) {
        _pending.erase(_pending.begin());
        ++_dropped;
    }
    const Time& time = _scene.GetTime();
    _pending.push_back({time.TimeSinceStart(), time.RealTimeSinceStart(), time.FrameCount(), seconds});
    if (_backend) _backend->Pulse(seconds);
}

void Haptics::TakePending(std::vector<PulseRecord>& out) {
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

} // namespace Engine
