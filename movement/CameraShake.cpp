/*
 * Each play fills one slot with a copy of the preset and freshly drawn phases. Every late update
 * ages the live slots, sums their fading sine offsets and writes the lens pose as rest pose plus
 * sum. The rest pose is read once at creation, so while a shake runs any other change to the
 * lens's local pose is overwritten.
 */
#include "movement/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Morvane {

namespace {
glm::vec3 Wave(const glm::vec3& amplitude, float frequency, float elapsed, const glm::vec3& phase) {
    const float angle = glm::two_pi<float>() * frequency * elapsed;
    return amplitude *
           glm::vec3(std::sin(angle + phase.x), std::sin(angle + phase.y), std::sin(angle + phase.z));
}
} // namespace

float ShakePreset::Envelope(float elapsed) const {
    // A duration of zero or less, or one that is not a number, gives 0 here and never reaches the
    // division.
    if (!(duration > 0.0f) || elapsed >= duration) return 0.0f;
    // Halfway through, 0.5 of the time is left and the result is 0.25. Negative times count as 0,
    // so the envelope stays at 1 or below.
    const float left = 1.0f - (elapsed < 0.0f ? 0.0f : elapsed) / duration;
    return left * left;
}

glm::vec3 ShakePreset::PositionOffset(float elapsed, const glm::vec3& phase) const {
    return Wave(positionAmplitude, frequency, elapsed, phase) * Envelope(elapsed);
}

glm::vec3 ShakePreset::RotationOffset(float elapsed, const glm::vec3& phase) const {
    return Wave(rotationAmplitude, frequency, elapsed, phase) * Envelope(elapsed);
}

void CameraShake::OnCreated() {
    _restPosition = Object().LocalPosition();
    _restRotation = Object().LocalRotation();
}

void CameraShake::Play(const ShakePreset& preset) {
    Active* slot = nullptr;
    // Starting below zero lets even a shake that has only just begun be picked, so a slot is found
    // when all are busy.
    float mostDone = -1.0f;
    for (Active& shake : _shakes) {
        if (!shake.live) {
            slot = &shake;
            break;
        }
        const float done = shake.preset.duration > 0.0f ? shake.elapsed / shake.preset.duration : 1.0f;
        if (done > mostDone) {
            mostDone = done;
            slot = &shake;
        }
    }
    Engine::Random& random = GetRandom();
    const float turn = glm::two_pi<float>();
    slot->preset = preset;
    slot->elapsed = 0.0f;
    slot->positionPhase = {random.Range(0.0f, turn), random.Range(0.0f, turn), random.Range(0.0f, turn)};
    slot->rotationPhase = {random.Range(0.0f, turn), random.Range(0.0f, turn), random.Range(0.0f, turn)};
    slot->live = true;
}

bool CameraShake::Shaking() const {
    for (const Active& shake : _shakes)
        if (shake.live) return true;
    return false;
}

void CameraShake::OnLateUpdate() {
    // The update that ends the last shake still runs to the bottom with zero offsets and so puts
    // the lens back at rest; after it nothing is written.
    if (!Shaking() && _positionOffset == glm::vec3(0.0f) && _rotationOffset == glm::vec3(0.0f)) return;
    const float dt = DeltaTime();
    _positionOffset = glm::vec3(0.0f);
    _rotationOffset = glm::vec3(0.0f);
    for (Active& shake : _shakes) {
        if (!shake.live) continue;
        shake.elapsed += dt;
        if (shake.elapsed >= shake.preset.duration) {
            shake.live = false;
            continue;
        }
        _positionOffset += shake.preset.PositionOffset(shake.elapsed, shake.positionPhase);
        _rotationOffset += shake.preset.RotationOffset(shake.elapsed, shake.rotationPhase);
    }
    Engine::SceneObject& lens = Object();
    lens.SetLocalPosition(_restPosition + _positionOffset);
    lens.SetLocalRotation(_restRotation * glm::quat(glm::radians(_rotationOffset)));
}

} // namespace Morvane
