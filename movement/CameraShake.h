#pragma once
#include "platform/core/Component.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Morvane {

// A camera shake as designers describe it: the camera's lens trembles about its rest pose with
// these amplitudes and frequency, dying away over `duration` seconds (the amplitude falls with the
// square of the time left, so a shake starts hard and settles softly).
struct ShakePreset {
    glm::vec3 positionAmplitude{0.15f, 0.15f, 0.0f}; // world units along the lens's local axes
    glm::vec3 rotationAmplitude{0.0f};               // degrees about the lens's local axes
    float frequency = 15.0f;                         // oscillations per second
    float duration = 0.3f;                           // seconds

    // 1 at the start, falling to 0 at `duration` and after.
    float Envelope(float elapsed) const;
    // The offset `elapsed` seconds in, for the per-axis phases (radians) a play drew.
    glm::vec3 PositionOffset(float elapsed, const glm::vec3& phase) const;
    glm::vec3 RotationOffset(float elapsed, const glm::vec3& phase) const;
};

// The shake facility on the camera's lens object: plays presets on top of each other and moves
// the lens about the local pose it had when created. The lens is a child of the object the game
// camera glides, so a shake never disturbs the glide's smoothing. Phases come from the scene's
// random source, so no two shakes look the same.
class CameraShake : public Engine::Component {
public:
    static constexpr std::size_t MAX_SHAKES = 8;

    // Starts a shake; with all slots busy the one closest to its end makes room.
    void Play(const ShakePreset& preset);
    bool Shaking() const;
    glm::vec3 PositionOffset() const { return _positionOffset; }
    glm::vec3 RotationOffset() const { return _rotationOffset; }

    void OnCreated() override;
    void OnLateUpdate() override;

private:
    struct Active {
        ShakePreset preset;
        float elapsed = 0.0f;
        glm::vec3 positionPhase{0.0f};
        glm::vec3 rotationPhase{0.0f};
        bool live = false;
    };

    std::array<Active, MAX_SHAKES> _shakes{};
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _positionOffset{0.0f};
    glm::vec3 _rotationOffset{0.0f};
};

} // namespace Morvane
