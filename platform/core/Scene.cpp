/*
 * Runs a scene: it owns the objects, hands components their lifecycle hooks and drives the frame.
 * Attaching and activating both lead to Create and Deliver, whose flags stop a hook from repeating
 * out of turn, while first OnStart calls wait in _startQueue for RunStarts. Destroy only marks and
 * queues; FlushDestroyed later runs the last hooks, clears the lists and frees the memory, so the
 * raw pointers in those lists hold good during the passes.
 */
#include "platform/core/Scene.h"

#include "platform/core/Template.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <stdexcept>

namespace Engine {

Scene::Scene() : _routines(_time) {
    _components.reserve(256);
    _updateList.reserve(256);
    _lateUpdateList.reserve(64);
    _registryList.reserve(64);
    _startQueue.reserve(64);
    _objects.reserve(256);
}

Scene::~Scene() {
    // Routines first: their frames may hold handles to what follows. Then every object goes
    // through the usual disable/destroy hooks so listeners unsubscribe.
    _routines.StopAll();
    for (auto& object : _objects)
        if (!object->_parent) Destroy(*object);
    FlushDestroyed();
}

SettingsStore& Scene::Settings() const {
    if (!_settings)
        throw std::logic_error("Scene::Settings: no settings store was given to the scene (SetSettings)");
    return *_settings;
}

SceneObject& Scene::NewObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    // Taken before the push, when size() is the slot the object is about to get. FlushDestroyed
    // uses it to remove the object without a search.
    ref._sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
    if (parent) {
        ref._parent = parent;
        parent->_children.push_back(&ref);
        ref._inWorld = parent->_inWorld;
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent);
}

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent, bool active) {
    SceneObject& root = NewObject(recipe.Name(), parent);
    root._templateId = recipe.Id();
    // While this is false, OnAttached lists new components but runs no hooks, so OnCreated can't
    // see a half-built tree. It is set for the whole tree once BuildInto returns.
    root._inWorld = false;
    recipe.BuildInto(root);
    std::vector<SceneObject*>& tree = Scratch();
    tree.clear();
    Collect(root, tree, false);
    for (SceneObject* o : tree)
        o->_inWorld = true;
    ReleaseScratch();
    root._activeSelf = active;
    root.RefreshActiveInHierarchy();
    if (root._activeInHierarchy) BecameActive(root);
    return root;
}

SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& object : _objects)
        if (object->_name == name && !object->_destroyPending) return object.get();
    return nullptr;
}

void Scene::Collect(SceneObject& root, std::vector<SceneObject*>& out, bool activeOnly) {
    if (activeOnly && !root._activeInHierarchy) return;
    out.push_back(&root);
    for (SceneObject* child : root._children)
        Collect(*child, out, activeOnly);
}

// Hands out buffers like a stack: a hook that sets off another pass gets the next vector, not the
// one its caller is walking. Each call needs a matching ReleaseScratch, after which the vector and
// its capacity are reused.
std::vector<SceneObject*>& Scene::Scratch() {
    if (_scratchDepth == _scratch.size()) _scratch.emplace_back().reserve(64);
    std::vector<SceneObject*>& v = _scratch[_scratchDepth++];
    v.clear();
    return v;
}

void Scene::Create(Component& c) {
    // Set before the hook, so that an activation triggered inside OnCreated doesn't create the
    // component again.
    c._created = true;
    c.OnCreated();
}

// Keeps OnEnabled and OnDisabled paired through _enableDelivered, which changes before the hook so
// a nested call sees the new state. A component marked for destruction can't be enabled but still
// gets its OnDisabled.
void Scene::Deliver(Component& c, bool enable) {
    if (enable) {
        if (c._enableDelivered || c._destroyPending) return;
        c._enableDelivered = true;
        c.OnEnabled();
        if (!c._started && !c._queuedForStart) {
            c._queuedForStart = true;
            _startQueue.push_back(&c);
        }
    } else {
        if (!c._enableDelivered) return;
        c._enableDelivered = false;
        c.OnDisabled();
    }
}

namespace {
// Registry versions are unique across scenes, so a list kept from one scene never passes for one
// of another scene made later at the same address.
std::uint64_t NextTypeVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

// Remembers the answer per class, since components of one class all cast alike. For type 3 and
// class 5 on an empty table, it makes 4 rows, gives row 3 six cells of -1, and the cast sets cell
// 5 to 0 or 1.
bool Scene::IsOfType(Component& component, std::size_t typeId, void* (*cast)(Component*)) const {
    if (typeId >= _typeMatches.size()) _typeMatches.resize(typeId + 1);
    std::vector<std::int8_t>& row = _typeMatches[typeId];
    if (component._classId >= row.size()) row.resize(component._classId + 1, -1);
    std::int8_t& known = row[component._classId];
    if (known < 0) known = cast(&component) ? 1 : 0;
    return known != 0;
}

bool ComponentIsA(const Component& c, std::size_t typeId, void* (*cast)(Component*)) {
    return c.GetScene().IsOfType(const_cast<Component&>(c), typeId, cast);
}

const Scene::TypeRegistry& Scene::MakeRegistry(std::size_t id, void* (*cast)(Component*),
                                               void* (*convert)(Component*)) const {
    if (id >= _registries.size()) _registries.resize(id + 1);
    auto registry = std::make_unique<TypeRegistry>();
    registry->typeId = id;
    registry->cast = cast;
    registry->convert = convert;
    registry->version = NextTypeVersion();
    // The bit follows creation order: the third registry finds size 2 and gets 1 << 2, or 4. From
    // the 65th on it stays 0, and RemoveFreed then scans that registry every time.
    if (_registryList.size() < 64) registry->bit = std::uint64_t{1} << _registryList.size();
    registry->entries.reserve(std::max<std::size_t>(16, _components.size() / 8));
    for (Component* c : _components)
        if (IsOfType(*c, id, cast)) {
            registry->entries.push_back({c, convert(c)});
            c->_typeSets |= registry->bit;
        }
    _registryList.push_back(registry.get());
    _registries[id] = std::move(registry);
    return *_registries[id];
}

void Scene::AddToRegistries(Component& c) {
    for (TypeRegistry* registry : _registryList)
        if (IsOfType(c, registry->typeId, registry->cast)) {
            registry->entries.push_back({&c, registry->convert(&c)});
            c._typeSets |= registry->bit;
            registry->version = NextTypeVersion();
        }
}

// Drops the components marked for freeing from every list that holds them, keeping the order.
void Scene::RemoveFreed() {
    // Gathers what the freed components belonged to, so untouched lists aren't scanned. If their
    // sets combine to 5, a registry with bit 2 is skipped while those with bits 1 and 4 are
    // searched.
    std::uint64_t sets = 0;
    bool update = false;
    bool late = false;
    for (const Component* c : _components)
        if (c->_freeing) {
            sets |= c->_typeSets;
            update |= (c->_hooks & Component::kUpdateHook) != 0;
            late |= (c->_hooks & Component::kLateUpdateHook) != 0;
        }
    const auto freeing = [](const Component* c) { return c->_freeing; };
    std::erase_if(_components, freeing);
    std::erase_if(_startQueue, freeing);
    const auto freeingEntry = [](const HookEntry& e) { return e.component->_freeing; };
    if (update) std::erase_if(_updateList, freeingEntry);
    if (late) std::erase_if(_lateUpdateList, freeingEntry);
    for (TypeRegistry* registry : _registryList)
        if (registry->bit == 0 || (sets & registry->bit))
            if (std::erase_if(registry->entries, [](const TypeEntry& e) { return e.component->_freeing; }) >
                0)
                registry->version = NextTypeVersion();
}

// Listing comes before the early return, so type searches can also find components that are
// inactive or attached before Start().
void Scene::OnAttached(Component& c) {
    _components.push_back(&c);
    if (c._hooks & Component::kUpdateHook) _updateList.push_back({&c, c._class->update});
    if (c._hooks & Component::kLateUpdateHook) _lateUpdateList.push_back({&c, c._class->lateUpdate});
    AddToRegistries(c);
    SceneObject& object = c.Object();
    if (!_started || !object._inWorld || !object._activeInHierarchy) return;
    Create(c);
    // Checked again because OnCreated may have disabled the component or deactivated its object.
    if (c._enabled && object._activeInHierarchy) Deliver(c, true);
}

// Creation first for the whole batch, then enabling, so that every component of a new tree can
// find the others created when it is enabled.
void Scene::ActivateObjects(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        // Indexed, since a hook may add components here and make the vector grow. OnAttached has
        // already handled such an addition, and the flags keep these passes from repeating its
        // hooks.
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (!c._created && !c._destroyPending && o->_activeInHierarchy) Create(c);
        }
    }
    for (SceneObject* o : objects) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._created && c._enabled && o->_activeInHierarchy) Deliver(c, true);
        }
    }
}

void Scene::BecameActive(SceneObject& root) {
    if (!_started || !root._inWorld) return;
    std::vector<SceneObject*>& objects = Scratch();
    Collect(root, objects, true);
    ActivateObjects(objects);
    ReleaseScratch();
}

void Scene::BecameInactive(SceneObject& root) {
    if (!_started || !root._inWorld) return;
    std::vector<SceneObject*>& objects = Scratch();
    // The flags are already down, so an active-only walk would stop at the root and find nothing.
    Collect(root, objects, false);
    for (SceneObject* o : objects) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // Tested for each component because an earlier OnDisabled may have switched the object
            // back on.
            if (!o->_activeInHierarchy) {
                Deliver(c, false);
                _routines.StopOwnedBy(c);
            }
        }
    }
    ReleaseScratch();
}

void Scene::Start() {
    if (_started) return;
    // Set before any hook runs, so that objects made inside OnCreated or OnEnabled take the
    // immediate path in OnAttached.
    _started = true;
    std::vector<SceneObject*>& objects = Scratch();
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        SceneObject& o = *_objects[i];
        if (!o._parent && o._inWorld) Collect(o, objects, true);
    }
    ActivateObjects(objects);
    ReleaseScratch();
}

void Scene::RunStarts() {
    // The size is read on each round, so components enabled by another's OnStart start in this
    // same pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component& c = *_startQueue[i];
        // Cleared even when the component is skipped as inactive, so that Deliver can queue it
        // again at its next OnEnabled.
        c._queuedForStart = false;
        if (c._started || !c.IsActiveAndEnabled()) continue;
        c._started = true;
        c.OnStart();
    }
    _startQueue.clear();
}

void Scene::Step(float realDelta) {
    if (!_started) Start();
    _time.Advance(realDelta);
    _input.BeginFrame();
    _beforeTicks.Raise();
    RunStarts();
    // Components added during the pass start next frame: the count is taken before it begins.
    // Only the classes that have the hook are listed for it; the lists keep the order in which the
    // components were added, so the calls come in the same order as over every component.
#ifndef NDEBUG
    for (const Component* c : _components)
        assert(c->_active == (c->_enabled && c->_object->_activeInHierarchy && !c->_destroyPending));
#endif
    const std::size_t count = _updateList.size();
    // run returns the index to continue from, so one call may cover several entries. Entries leave
    // the list only in FlushDestroyed, which keeps count within bounds during the pass.
    for (std::size_t i = 0; i < count;)
        i = _updateList[i].run(_updateList, i, count);
    _routines.ResumeDue();
    const std::size_t lateCount = _lateUpdateList.size();
    for (std::size_t i = 0; i < lateCount;)
        i = _lateUpdateList[i].run(_lateUpdateList, i, lateCount);
    FlushDestroyed();
    // Raised after the flush, so an object destroyed by one of these listeners stays until the
    // next flush.
    _endOfFrame.Raise();
    // One transaction per frame for everything the frame stored.
    if (_settings) _settings->Flush();
}

// Marks the whole tree but queues only its root. The components' own flags stay unchanged until
// DestroyNow.
void Scene::Destroy(SceneObject& object) {
    if (object._destroyPending) return;
    std::vector<SceneObject*>& objects = Scratch();
    Collect(object, objects, false);
    for (SceneObject* o : objects)
        o->_destroyPending = true;
    ReleaseScratch();
    _destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyPending) return;
    component._destroyPending = true;
    component.RefreshActive();
    _destroyComponents.emplace_back(&component);
}

// _freeing doubles as a visited mark. If a child and then its parent were destroyed in one frame,
// the child's tree is collected first and the parent's walk passes over it.
void Scene::CollectForFree(SceneObject& root, std::vector<SceneObject*>& out) {
    if (root._freeing) return;
    root._freeing = true;
    out.push_back(&root);
    for (SceneObject* child : root._children)
        CollectForFree(*child, out);
}

// Two passes, so every component of the tree is disabled before the tree's first OnDestroyed runs.
// Starting at first skips roots already handled in this batch.
void Scene::DestroyNow(const std::vector<SceneObject*>& objects, std::size_t first) {
    for (std::size_t k = first; k < objects.size(); ++k)
        for (std::size_t i = 0; i < objects[k]->_components.size(); ++i) {
            Component& c = *objects[k]->_components[i];
            c._destroyPending = true;
            c.RefreshActive();
            Deliver(c, false);
        }
    for (std::size_t k = first; k < objects.size(); ++k)
        for (std::size_t i = 0; i < objects[k]->_components.size(); ++i) {
            SceneObject* o = objects[k];
            Component& c = *o->_components[i];
            _routines.StopOwnedBy(c);
            if (c._created && !c._destroyedDelivered) {
                c._destroyedDelivered = true;
                c.OnDestroyed();
            }
        }
}

void Scene::FlushDestroyed() {
    // Hooks may destroy more things. The swap leaves the incoming queues empty to take those
    // requests, and the loop goes round until none are left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        _destroyObjectsNow.swap(_destroyObjects);
        _destroyComponentsNow.swap(_destroyComponents);

        for (Ref<Component>& ref : _destroyComponentsNow) {
            Component* c = ref.Get();
            if (!c || c->_freeing) continue;
            Deliver(*c, false);
            _routines.StopOwnedBy(*c);
            if (c->_created && !c->_destroyedDelivered) {
                c->_destroyedDelivered = true;
                c->OnDestroyed();
            }
            c->_freeing = true;
        }

        std::vector<SceneObject*>& objects = Scratch();
        for (Ref<SceneObject>& ref : _destroyObjectsNow) {
            SceneObject* root = ref.Get();
            if (!root) continue;
            const std::size_t first = objects.size();
            CollectForFree(*root, objects);
            DestroyNow(objects, first);
        }
        for (SceneObject* o : objects)
            for (auto& c : o->_components)
                c->_freeing = true;

        // Must run while the components are still alive: it reads their flags, and the lists would
        // otherwise keep dangling pointers.
        RemoveFreed();

        // Components destroyed on their own leave their object's list now.
        for (Ref<Component>& ref : _destroyComponentsNow) {
            Component* c = ref.Get();
            if (!c) continue;
            auto& list = c->_object->_components;
            // This frees the component. Its object is still valid even if it belongs to the same
            // batch, as objects go last.
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        _destroyComponentsNow.clear();

        // Detach each destroyed root from its parent, then free every object of the batch.
        for (Ref<SceneObject>& ref : _destroyObjectsNow) {
            SceneObject* root = ref.Get();
            if (root && root->_parent) std::erase(root->_parent->_children, root);
        }
        _destroyObjectsNow.clear();
        for (SceneObject* o : objects) {
            // Removes without shifting: with five objects and index 1 freed, the object in slot 4
            // moves to slot 1, its _sceneIndex becomes 1, and the freed one is popped off the end.
            // The order of _objects is therefore not stable.
            const std::size_t index = o->_sceneIndex;
            if (index != _objects.size() - 1) {
                std::swap(_objects[index], _objects.back());
                _objects[index]->_sceneIndex = index;
            }
            _objects.pop_back();
        }
        ReleaseScratch();
    }
}

} // namespace Engine
