#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <functional>
#include <glm/vec3.hpp>

namespace Morvane {

// Moves its object from one point to another along a curve, and can pause and go back. With
// `_scaleWithDistance` the duration acts as a speed (units per second); going back runs at
// `_backwardsSpeed` (a speed, or a duration without it). Reaching the end calls the completion;
// going back it rests at the start.
class FromToMover : public Engine::Component {
public:
    float _backwardsSpeed = 2.0f;
    bool _local = false;
    bool _scaleWithDistance = false;

    void Begin(const Vector3AnimationSettings& settings, std::function<void()> onCompleted = {});
    void Begin(glm::vec3 from, glm::vec3 to, float duration, const AnimationCurve& curve,
               std::function<void()> onCompleted = {});
    void Begin(glm::vec3 from, glm::vec3 to, float duration, std::function<void()> onCompleted = {});
    void Stop();
    void Pause() { _paused = true; }
    void Unpause() { _paused = false; }
    float GetTime() const { return _actualTime; }
    void ResetTime();
    void MoveBackwards() { _direction = -1.0f; }
    void MoveForwards() { _direction = 1.0f; }

private:
    Engine::Routine Run(float duration, std::function<void()> done);
    void Place();

    bool _paused = false;
    float _time = 0.0f;
    float _actualTime = 0.0f;
    glm::vec3 _from{0.0f}, _to{0.0f};
    AnimationCurve _curve;
    float _direction = 1.0f;
    Engine::RoutineId _routine;
};

} // namespace Morvane
