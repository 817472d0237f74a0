#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneObject;
class Scene;
class Time;
class Random;
class Input;
class SettingsStore;
class Collider;
class Component;
struct ComponentClass;

// One entry of a per-frame hook's list: the component, and the function that runs the hook for it
// and for the entries after it made as the same class (returning where it stopped, before `end`).
struct HookEntry;
using HookRun = std::size_t (*)(const std::vector<HookEntry>& list, std::size_t i, std::size_t end);
struct HookEntry {
    Component* component;
    HookRun run;
};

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
    // Enabled, on an object that is active in the hierarchy (and not being destroyed). Kept up to
    // date as any of those change, so the frame's loops read it from the component itself.
    bool IsActiveAndEnabled() const { return _active; }
    bool IsCreated() const { return _created; }
    // Destroyed (by itself or with its object), to be freed at the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }

    // Shorthands for the scene's services.
    Engine::Time& GetTime() const;
    // The frame's scaled delta, read straight from the scene's clock.
    float DeltaTime() const { return *_frameDelta; }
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

    // The per-frame hooks a component class overrides; the scene visits a component for a hook
    // only when its class has it.
    enum Hook : std::uint8_t { kUpdateHook = 1, kLateUpdateHook = 2 };
    std::uint8_t Hooks() const { return _hooks; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    friend struct HookRuns;

    void RefreshActive();

    SceneObject* _object = nullptr;
    const float* _frameDelta = nullptr;
    const ComponentClass* _class = nullptr;
    std::uint64_t _typeSets = 0; // bit i: listed in the scene's i-th type registry
    std::uint32_t _classId = 0;  // ComponentTypeId of the class it was made as
    std::uint8_t _hooks = kUpdateHook | kLateUpdateHook;
    // Bits, so that with the fields above they fit the first 56 bytes and a small component's own
    // data shares the cache line the frame's loop reads the flags from.
    bool _active : 1 = false; // IsActiveAndEnabled, kept
    bool _started : 1 = false;
    bool _enabled : 1 = true;
    bool _created : 1 = false;
    bool _enableDelivered : 1 = false; // OnEnabled was called and OnDisabled not yet
    bool _destroyPending : 1 = false;
    bool _queuedForStart : 1 = false;
    bool _destroyedDelivered : 1 = false;
    bool _freeing : 1 = false;
};

// A dense number per component type (any class a scene is asked to find), the index of its
// registry in each scene. Numbers are handed out on first use.
std::size_t NextComponentTypeId();
template <typename T> std::size_t ComponentTypeId() {
    static const std::size_t id = NextComponentTypeId();
    return id;
}

// T's view of a component: a dynamic cast, made once per class and type (see ComponentIsA).
template <typename T> void* ComponentCast(Component* c) {
    return static_cast<void*>(dynamic_cast<T*>(c));
}
// Whether `c` is a `typeId` (one of its classes), answered from its scene's table of what each
// component class is; the cast is made only the first time a class meets the type.
bool ComponentIsA(const Component& c, std::size_t typeId, void* (*cast)(Component*));

// The hook runs of a class T: a run ticks consecutive entries made as T with the hook called
// directly (T is each one's exact class, so T's own override is the one a virtual call would
// reach), so a stretch of one class costs one indirect call. The flags are read afresh for every
// entry and the list through the vector, as a hook may enable, disable or add components.
struct HookRuns {
    template <typename T> static void Update(Component* c) {
        if constexpr (requires(T & t) {
                          static_cast<T*>(c);
                          t.T::OnUpdate();
                      })
            static_cast<T*>(c)->T::OnUpdate();
        else
            c->OnUpdate();
    }
    template <typename T> static void LateUpdate(Component* c) {
        if constexpr (requires(T & t) {
                          static_cast<T*>(c);
                          t.T::OnLateUpdate();
                      })
            static_cast<T*>(c)->T::OnLateUpdate();
        else
            c->OnLateUpdate();
    }
    template <typename T>
    static std::size_t UpdateRun(const std::vector<HookEntry>& list, std::size_t i, std::size_t end) {
        do {
            Component* c = list[i].component;
            if (c->_started && c->_active) Update<T>(c);
            ++i;
        } while (i < end && list[i].run == &UpdateRun<T>);
        return i;
    }
    template <typename T>
    static std::size_t LateUpdateRun(const std::vector<HookEntry>& list, std::size_t i, std::size_t end) {
        do {
            Component* c = list[i].component;
            if (c->_started && c->_active) LateUpdate<T>(c);
            ++i;
        } while (i < end && list[i].run == &LateUpdateRun<T>);
        return i;
    }
};

// What the scene needs to know of a component's class, made once per class.
struct ComponentClass {
    std::size_t id;
    std::uint8_t hooks;
    HookRun update;
    HookRun lateUpdate;
};
template <typename T> constexpr std::uint8_t ComponentHooksOf();
template <typename T> const ComponentClass& ComponentClassOf() {
    static const ComponentClass info{ComponentTypeId<T>(), ComponentHooksOf<T>(), &HookRuns::UpdateRun<T>,
                                     &HookRuns::LateUpdateRun<T>};
    return info;
}

// Which per-frame hooks T overrides. Naming &T::OnUpdate finds the most derived declaration: it is
// Component's own exactly when no class between overrides it. A declaration that cannot be named
// from here (an override made private or protected) counts as overriding, which is always safe.
template <typename T> constexpr std::uint8_t ComponentHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::OnUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>)
            hooks |= Component::kUpdateHook;
    } else {
        hooks |= Component::kUpdateHook;
    }
    if constexpr (requires { &T::OnLateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>)
            hooks |= Component::kLateUpdateHook;
    } else {
        hooks |= Component::kLateUpdateHook;
    }
    return hooks;
}

} // namespace Engine
