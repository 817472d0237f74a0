#include "flow/ObjectPool.h"

#include "platform/core/Scene.h"
#include "platform/core/Template.h"

#include <algorithm>

namespace Morvane {

ObjectPool::ObjectPool(Engine::Scene& scene, std::uint32_t identity) : _scene(scene), _identity(identity) {
    // Room for the copies a pool hands out at once (bullets in flight, sounds playing), so taking
    // and returning them takes nothing from the heap.
    _available.reserve(kReserved);
    _unavailable.reserve(kReserved);
}

void ObjectPool::SetPrefab(const Engine::Template& prefab) {
    if (prefab.Id() == _identity) _prefab = &prefab;
}

Poolable* ObjectPool::GetPoolable() {
    if (!Available()) Add();
    while (!_available.empty()) {
        Poolable* copy = _available.back().Get();
        _available.pop_back();
        if (!copy || copy->Object().IsDestroyPending()) {
            // Destroyed by someone else: forget it so a new copy can take its place.
            if (copy) copy->_tracked = false;
            --_count;
            if (_available.empty()) Add();
            continue;
        }
        copy->_inPool = false;
        // Listed before activation, so a copy that returns itself while being enabled ends up
        // consistently back in the pool.
        _unavailable.emplace_back(copy);
        copy->Object().SetActive(true);
        return copy;
    }
    return nullptr;
}

Poolable* ObjectPool::Instantiate() {
    if (!_prefab) return nullptr;
    Engine::SceneObject& root = _scene.Instantiate(*_prefab, nullptr, true);
    Poolable* copy = root.GetComponent<Poolable>();
    if (!copy) {
        // Not a pooled kind: nothing could ever hand it out or take it back.
        _scene.Destroy(root);
        return nullptr;
    }
    copy->Initialize(_identity);
    root.SetActive(false);
    return copy;
}

void ObjectPool::Track(Poolable& copy) {
    if (copy._tracked) return;
    copy._tracked = true;
    if (_count == 0) {
        // Every copy comes from the same recipe, so the first one tells the template's settings.
        _limit = std::max(1, copy.Limit());
        _prefabType = std::type_index(typeid(copy));
    }
    ++_count;
}

void ObjectPool::ForgetDead() {
    auto dead = [this](const Engine::Ref<Poolable>& ref) {
        Poolable* copy = ref.Get();
        if (copy && !copy->Object().IsDestroyPending()) return false;
        if (copy) copy->_tracked = false;
        --_count;
        return true;
    };
    std::erase_if(_available, dead);
    std::erase_if(_unavailable, dead);
}

void ObjectPool::Add() {
    if (_count >= _limit) ForgetDead();
    if (_count < _limit) {
        if (Poolable* copy = Instantiate()) {
            Track(*copy);
            copy->_inPool = true;
            _available.emplace_back(copy);
        }
        return;
    }
    // At the limit: the copy handed out most recently goes back, and so out again next.
    if (!_unavailable.empty())
        if (Poolable* newest = _unavailable.back().Get()) Return(*newest);
}

void ObjectPool::Add(int amount) {
    for (int i = 0; i < amount; ++i)
        Add();
}

void ObjectPool::Return(Poolable& copy) {
    if (copy._inPool) return;
    const auto listed = std::find(_unavailable.begin(), _unavailable.end(), &copy);
    if (listed != _unavailable.end()) _unavailable.erase(listed);
    Track(copy);
    copy._inPool = true;
    // Parent, pose and the rest are left as they are; the next user sets what it needs.
    copy.Object().SetActive(false);
    _available.emplace_back(copy);
}

void ObjectPool::ReturnAll() {
    // Last to first, each index once; a return whose side effects shorten the list only moves
    // the walk down to the new end.
    std::size_t i = _unavailable.size();
    while (i > 0) {
        i = std::min(i, _unavailable.size());
        if (i == 0) break;
        --i;
        if (Poolable* copy = _unavailable[i].Get()) {
            Return(*copy);
        } else {
            _unavailable.erase(_unavailable.begin() + static_cast<std::ptrdiff_t>(i));
            --_count;
        }
    }
}

void ObjectPool::ReturnAll(std::type_index except) {
    if (_count > 0 && _prefabType == except) return;
    ReturnAll();
}

void ObjectPool::Place(Engine::SceneObject& object, Engine::SceneObject* parent, bool reset, bool active) {
    object.SetParent(parent);
    if (reset) {
        object.SetLocalPosition(glm::vec3(0.0f));
        object.SetLocalScale(glm::vec3(1.0f));
        object.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    object.SetActive(active);
}

} // namespace Morvane
