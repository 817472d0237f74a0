#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// A node of the scene: a name, a layer, an active flag, a transform relative to its parent, its
// children and its components. Objects are made and destroyed through the Scene, never directly.
class SceneObject : public Handled {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    Engine::Scene& GetScene() const { return *_scene; }
    // Identity of the template this object was instantiated from, 0 for none.
    std::uint32_t TemplateId() const { return _templateId; }
    bool IsDestroyPending() const { return _destroyPending; }

    // --- activity
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating runs OnCreated for components never created, then OnEnabled; deactivating runs
    // OnDisabled for every enabled component of the object and its children, in hierarchy order.
    void SetActive(bool active);

    // --- transform (rotation as quaternion; forward is +Z, up is +Y, right is +X)
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) {
        _localPosition = p;
        MarkWorldDirty();
    }
    void SetLocalRotation(const glm::quat& r) {
        _localRotation = glm::normalize(r);
        MarkWorldDirty();
    }
    void SetLocalScale(const glm::vec3& s) {
        _localScale = s;
        MarkWorldDirty();
    }
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;                 // degrees
    void SetEulerAngles(const glm::vec3& degrees); // world
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::mat4 LocalMatrix() const;
    // Kept from one change of a local transform (this object's or a parent's) to the next.
    const glm::mat4& WorldMatrix() const {
        if (_worldDirty) RefreshWorld();
        return _world;
    }
    glm::mat4 LocalToWorld() const { return WorldMatrix(); }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    void Rotate(const glm::vec3& axis, float degrees); // about a local axis

    // --- hierarchy
    SceneObject* Parent() const { return _parent; }
    // Re-parents; with keepWorld the world pose stays as it was. Activity follows the new parent.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    std::span<SceneObject* const> Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(std::size_t index) const {
        return index < _children.size() ? _children[index] : nullptr;
    }
    int SiblingIndex() const;
    // A descendant by name, or by a path of names such as "Body/Weapon".
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    // --- components
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), ComponentClassOf<T>());
        return ref;
    }
    template <typename T> T* GetComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            for (const auto& c : _components)
                if (!c->_destroyPending && ComponentIsA(*c, ComponentTypeId<T>(), &ComponentCast<T>))
                    return static_cast<T*>(c.get());
        } else {
            for (const auto& c : _components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) return t;
        }
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            for (const auto& c : _components)
                if (!c->_destroyPending && ComponentIsA(*c, ComponentTypeId<T>(), &ComponentCast<T>))
                    out.push_back(static_cast<T*>(c.get()));
        } else {
            for (const auto& c : _components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) out.push_back(t);
        }
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (SceneObject* child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

private:
    friend class Scene;
    friend class Component;
    SceneObject(Engine::Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, const ComponentClass& type);
    void RefreshActiveInHierarchy();
    // A change of this object's local transform moves the world of its whole subtree. A dirty
    // object's descendants are all dirty (they are refreshed parent first), so marking stops at
    // one already dirty.
    void MarkWorldDirty() {
        if (!_worldDirty) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void RefreshWorld() const;

    Engine::Scene* _scene;
    // The local position and the world's dirty flag first: a behaviour moving its object touches
    // one cache line of it.
    glm::vec3 _localPosition{0.0f};
    mutable bool _worldDirty = true;
    std::string _name;
    int _layer = 0;
    std::uint32_t _templateId = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _inWorld = true; // false while a template is still building it
    bool _destroyPending = false;
    bool _freeing = false;       // collected for freeing in this end-of-frame pass
    std::size_t _sceneIndex = 0; // position in the scene's object list

    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};

    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Engine
