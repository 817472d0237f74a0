#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>

namespace Engine {

class SceneObject;
class Scene;
class Time;
class Random;
class Input;
class SettingsStore;
class Collider;

// Base of all behaviour. The scene calls the hooks in this order (see Scene.h for the full
// lifecycle): OnCreated once, when its object is first active in a running scene; OnEnabled /
// OnDisabled each time it becomes active-and-enabled or stops being so; OnStart once, before its
// first OnUpdate; OnUpdate and OnLateUpdate every frame while active-and-enabled; OnDestroyed once,
// at the end of the frame in which it (or its object) was destroyed, if it had been created.
class Component : public Handled {
public:
    ~Component() override = default;

    SceneObject& Object() const { return *_object; }
    Engine::Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return _created; }

    // Shorthands for the scene's services.
    Engine::Time& GetTime() const;
    float DeltaTime() const;
    Engine::Random& GetRandom() const;
    Engine::Input& GetInput() const;
    SettingsStore& Settings() const;

    // Runs the routine at once up to its first wait; it then resumes after each frame's ticks.
    // It stops when this component's object is deactivated or destroyed, or on StopRoutine.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId& id);
    void StopAllRoutines();

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroyed() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enableDelivered = false; // OnEnabled was called and OnDisabled not yet
    bool _started = false;
    bool _destroyPending = false;
    bool _queuedForStart = false;
    bool _destroyedDelivered = false;
    bool _freeing = false;
};

} // namespace Engine
