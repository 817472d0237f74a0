/*
 * Keeps an object's place in the tree: its links, active state and local transform, from which
 * world values are derived through the parent chain. RefreshWorld caches the world matrix and
 * rotation, and _worldDirty tells when they are stale. Active flags are refreshed down the whole
 * subtree before SetActive or SetParent asks the scene to run hooks, so those hooks see the new
 * state throughout.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace Engine {

SceneObject::SceneObject(Engine::Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool was = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent, SetActive(true) changes _activeSelf but the object stays inactive
    // in the hierarchy, so the scene has nothing to deliver.
    if (was == _activeInHierarchy) return;
    if (_activeInHierarchy)
        _scene->BecameActive(*this);
    else
        _scene->BecameInactive(*this);
}

// Works from the top down, because each child reads the flag its parent has just been given. It
// runs no scene hooks itself.
void SceneObject::RefreshActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (const auto& c : _components)
        c->RefreshActive();
    for (SceneObject* child : _children)
        child->RefreshActiveInHierarchy();
}

glm::mat4 SceneObject::LocalMatrix() const {
    // Points are scaled, then rotated, then moved: with position (5,0,0), scale 2 and no rotation,
    // (1,0,0) becomes (7,0,0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

void SceneObject::MarkSubtreeDirty() {
    _worldDirty = true;
    // A dirty child can be skipped because everything below it is dirty too: refreshing an object
    // also refreshes its ancestors, so a clean object has no dirty one above it.
    for (SceneObject* child : _children)
        if (!child->_worldDirty) child->MarkSubtreeDirty();
}

// The same products, in the same order, as walking the parent chain each time: a kept matrix is
// bit for bit the one that would have been computed.
void SceneObject::RefreshWorld() const {
    if (_parent) {
        _world = _parent->WorldMatrix() * LocalMatrix();
        _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
    } else {
        _world = LocalMatrix();
        _worldRotation = _localRotation;
    }
    _worldDirty = false;
}

glm::mat4 SceneObject::WorldToLocal() const {
    // Needs a non-zero scale on every axis up the parent chain, since a singular matrix has no
    // inverse.
    return glm::inverse(WorldMatrix());
}

glm::vec3 SceneObject::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

glm::quat SceneObject::Rotation() const {
    if (_worldDirty) RefreshWorld();
    return _worldRotation;
}

glm::vec3 SceneObject::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void SceneObject::SetPosition(const glm::vec3& world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    MarkWorldDirty();
}

void SceneObject::SetRotation(const glm::quat& world) {
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up.
    _localRotation =
        _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : glm::normalize(world);
    MarkWorldDirty();
}

void SceneObject::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 SceneObject::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}

void SceneObject::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void SceneObject::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    // Closer than about 1e-6 units there is no usable direction to normalize, so the rotation is
    // left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH makes +Z face the direction, which is our forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void SceneObject::Rotate(const glm::vec3& axis, float degrees) {
    // Multiplying on the right turns about the object's own axis, not the world's. The axis must
    // not be zero.
    _localRotation =
        glm::normalize(_localRotation * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
    MarkWorldDirty();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which the recursive
    // walks need in order to end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // World values are read before the links change, as afterwards they would be worked out from
    // the new parent.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    MarkSubtreeDirty();
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
        _localScale = scale / glm::max(parentScale, glm::vec3(1e-6f));
        MarkWorldDirty();
    }
    const bool was = _activeInHierarchy;
    RefreshActiveInHierarchy();
    if (!_inWorld || was == _activeInHierarchy) return;
    if (_activeInHierarchy)
        _scene->BecameActive(*this);
    else
        _scene->BecameInactive(*this);
}

int SceneObject::SiblingIndex() const {
    if (!_parent) return 0;
    const auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

// The first segment must name a direct child, but the last may lie deeper: "arm/hand" also finds a
// hand two levels below arm. If one child named arm has no match, the next of that name is tried.
SceneObject* SceneObject::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* child : _children) {
        if (child->_name == head) {
            if (slash == std::string_view::npos) return child;
            if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    if (slash == std::string_view::npos)
        for (SceneObject* child : _children)
            if (SceneObject* found = child->Find(path)) return found;
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentClass& type) {
    // These fields must be filled before OnAttached, which reads the class and hooks and may run
    // OnCreated at once.
    component->_object = this;
    component->_class = &type;
    component->_classId = static_cast<std::uint32_t>(type.id);
    component->_frameDelta = _scene->GetTime().DeltaTimeSource();
    component->_hooks = type.hooks;
    component->RefreshActive();
    Component& c = *component;
    _components.push_back(std::move(component));
    _scene->OnAttached(c);
}

} // namespace Engine
