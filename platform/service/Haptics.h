#pragma once
#include "platform/core/Scene.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Where pulses go on a device that can vibrate (a phone's motor, a gamepad's rumble). The
// front-end that owns it plugs it in and takes it out again before it goes away.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(float seconds) = 0;
};

// The phone's haptic feedback as the game sees it: short pulses. Every pulse is recorded (when,
// how long) so that a front-end without a motor, such as the headless runner, can write them to
// its trace; with a backend plugged in it is also played. One per scene: Haptics::Of(scene).
class Haptics : public SceneService {
public:
    // A short tap of the motor, long enough to feel, short enough not to buzz.
    static constexpr float SHORT_PULSE = 0.02f;
    static constexpr float MAX_PULSE = 2.0f;
    // Pulses kept for a front-end that never takes them; the oldest make room.
    static constexpr std::size_t MAX_PENDING = 256;

    struct PulseRecord {
        double time = 0.0;      // scaled game time
        double realTime = 0.0;  // real time since start
        std::int64_t frame = 0; // frame count
        float seconds = 0.0f;   // length asked for
    };

    explicit Haptics(Scene& scene);
    static Haptics& Of(Scene& scene) { return scene.Service<Haptics>(); }

    // Prepares the device (asks for permission where a platform needs it). Pulses before it are
    // still recorded; the backend gets them either way.
    void Initialize() { _initialized = true; }
    bool Initialized() const { return _initialized; }

    // A non-finite or non-positive length gives SHORT_PULSE; longer than MAX_PULSE is capped.
    void Pulse(float seconds = SHORT_PULSE);

    std::uint64_t PulseCount() const { return _count; }
    // Recorded pulses not yet taken, oldest first.
    std::span<const PulseRecord> Pending() const { return _pending; }
    // Hands the pending pulses to the caller (appended to `out`) and forgets them.
    void TakePending(std::vector<PulseRecord>& out);
    std::uint64_t DroppedCount() const { return _dropped; }

    void SetBackend(HapticsBackend* backend) { _backend = backend; }
    HapticsBackend* Backend() const { return _backend; }

private:
    Scene& _scene;
    HapticsBackend* _backend = nullptr;
    bool _initialized = false;
    std::uint64_t _count = 0;
    std::uint64_t _dropped = 0;
    std::vector<PulseRecord> _pending;
};

} // namespace Engine
