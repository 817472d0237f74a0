#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SettingsStore;
class Template;

// A per-scene system (physics world, audio mixer, ...) that components reach through
// Scene::Service<T>(). Made on first request with T(Scene&); lives as long as the scene, and is
// destroyed after every object has been destroyed.
class SceneService {
public:
    virtual ~SceneService() = default;
};

// The world of one game: owns its objects, drives their components and the frame.
//
// Lifecycle, in order:
//  - Start(): every component of every active object is created (OnCreated, hierarchy order),
//    then every enabled one is enabled (OnEnabled), before anything ticks.
//  - An object made later (CreateObject, Instantiate, AddComponent) in an active place is created
//    and enabled at once; an inactive one is created when first activated.
//  - Step(dt), one frame:
//      1. time advances; the input snapshot is taken;
//      2. "before ticks" hooks (physics stepping and its trigger calls);
//      3. OnStart for every enabled component not started yet (including those started by
//         another OnStart);
//      4. OnUpdate for the components that existed when the pass began and are started;
//      5. routines resume;
//      6. OnLateUpdate, as 4;
//      7. deferred destruction: each destroyed object or component, looked up again, gets
//         OnDisabled (if enabled) and OnDestroyed, then is freed; Refs to it read as none;
//      8. "end of frame" hooks, then the stored settings are written in one transaction.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- objects
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a new tree from the template under `parent`; the root's active flag is `active`.
    SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr, bool active = true);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    std::size_t ObjectCount() const { return _objects.size(); }
    SceneObject* FindObject(std::string_view name) const; // first root-or-descendant by name

    // The components of type T (or derived from it), in the order they were added. Each type
    // asked for gets a registry, filled once from the scene and then kept as components are added
    // and freed, so a search visits only components of that type.
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypeEntry& e : Registry<T>().entries)
            if (!e.component->_destroyPending && (includeInactive || e.component->_active))
                return static_cast<T*>(e.typed);
        return nullptr;
    }
    template <typename T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const TypeEntry& e : Registry<T>().entries)
            if (!e.component->_destroyPending && (includeInactive || e.component->_active))
                out.push_back(static_cast<T*>(e.typed));
    }
    // Every component of type T the scene holds, created or not, active or not, destroyed ones
    // until the end of the frame; visit(T&) is called in the order they were added.
    template <typename T, typename Visit> void ForEachOfType(Visit&& visit) const {
        for (const TypeEntry& e : Registry<T>().entries)
            visit(*static_cast<T*>(e.typed));
    }
    // Moves on whenever a component of type T is added or freed: a list built from the type's
    // components stays good while it reads the same.
    template <typename T> std::uint64_t TypeVersion() const { return Registry<T>().version; }
    // Whether a component of class `classId` is a `typeId`; the cast is made once per pair.
    bool IsOfType(Component& component, std::size_t typeId, void* (*cast)(Component*)) const;

    // --- frame
    void Start();
    bool Started() const { return _started; }
    void Step(float realDelta);
    Event<>& BeforeTicks() { return _beforeTicks; }
    Event<>& EndOfFrame() { return _endOfFrame; }

    // --- services
    template <typename T> T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        _services.push_back({TypeKey<T>(), std::move(made)});
        return ref;
    }
    template <typename T> T* FindService() const {
        for (const auto& [key, service] : _services)
            if (key == TypeKey<T>()) return static_cast<T*>(service.get());
        return nullptr;
    }
    Engine::Time& GetTime() { return _time; }
    const Engine::Time& GetTime() const { return _time; }
    Engine::Random& GetRandom() { return _random; }
    Engine::Input& GetInput() { return _input; }
    RoutineScheduler& Routines() { return _routines; }
    // The stored settings; the scene never owns them (the front-end does). Must be set before use.
    void SetSettings(SettingsStore* settings) { _settings = settings; }
    SettingsStore& Settings() const;

private:
    friend class SceneObject;
    friend class Component;

    template <typename T> static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    struct TypeEntry {
        Component* component;
        void* typed; // the component as the registry's type
    };
    struct TypeRegistry {
        std::size_t typeId = 0;
        void* (*cast)(Component*) = nullptr;    // the component as the type, or null
        void* (*convert)(Component*) = nullptr; // the same for a component known to be one
        std::uint64_t bit = 0;                  // its bit in Component::_typeSets; 0 past the 64th
        std::uint64_t version = 0;
        std::vector<TypeEntry> entries;
    };
    template <typename T> static void* Convert(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<void*>(static_cast<T*>(c));
        else
            return static_cast<void*>(dynamic_cast<T*>(c));
    }
    template <typename T> const TypeRegistry& Registry() const {
        const std::size_t id = ComponentTypeId<T>();
        if (id < _registries.size() && _registries[id]) return *_registries[id];
        return MakeRegistry(id, &ComponentCast<T>, &Convert<T>);
    }
    const TypeRegistry& MakeRegistry(std::size_t id, void* (*cast)(Component*),
                                     void* (*convert)(Component*)) const;
    void AddToRegistries(Component& c);
    void RemoveFreed();

    SceneObject& NewObject(std::string name, SceneObject* parent);
    void OnAttached(Component& component);
    void BecameActive(SceneObject& root);
    void BecameInactive(SceneObject& root);
    void ActivateObjects(const std::vector<SceneObject*>& objects);
    static void Collect(SceneObject& root, std::vector<SceneObject*>& out, bool activeOnly);
    void Create(Component& c);
    void Deliver(Component& c, bool enable);
    void RunStarts();
    void FlushDestroyed();
    static void CollectForFree(SceneObject& root, std::vector<SceneObject*>& out);
    void DestroyNow(const std::vector<SceneObject*>& objects, std::size_t first);
    std::vector<SceneObject*>& Scratch();
    void ReleaseScratch() { --_scratchDepth; }

    std::vector<std::pair<const void*, std::unique_ptr<SceneService>>> _services;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _components; // every attached component, in the order attached
    // The components whose class overrides the hook, in the same order.
    std::vector<HookEntry> _updateList;
    std::vector<HookEntry> _lateUpdateList;
    // By component type id; a registry is made the first time its type is asked for.
    mutable std::vector<std::unique_ptr<TypeRegistry>> _registries;
    mutable std::vector<TypeRegistry*> _registryList; // those made, in order made
    // [type id][class id]: 1 a component of the class is one of the type, 0 it is not, -1 unknown.
    mutable std::vector<std::vector<std::int8_t>> _typeMatches;
    std::vector<Component*> _startQueue;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<Ref<SceneObject>> _destroyObjectsNow; // the batch being flushed
    std::vector<Ref<Component>> _destroyComponentsNow;
    std::deque<std::vector<SceneObject*>> _scratch; // a deque: nested passes keep their references
    std::size_t _scratchDepth = 0;
    bool _started = false;

    Engine::Time _time;
    Engine::Random _random;
    Engine::Input _input;
    RoutineScheduler _routines;
    SettingsStore* _settings = nullptr;
    Event<> _beforeTicks;
    Event<> _endOfFrame;
};

} // namespace Engine
