/*
 * Recursive and one-level helpers over an object's children.
 */
#include "flow/TransformExtensions.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Morvane::TransformExtensions {

void GetAllChildren(const Engine::SceneObject& parent, std::vector<Engine::SceneObject*>& list) {
    for (Engine::SceneObject* child : parent.Children()) {
        list.push_back(child);
        // For children A (with child A1) and B the list gains A, A1, B; entries already in it
        // stay.
        GetAllChildren(*child, list);
    }
}

void DestroyChildren(Engine::SceneObject& parent) {
    // Destroying while walking the child list relies on destruction waiting until the end of the
    // frame.
    for (Engine::SceneObject* child : parent.Children())
        parent.GetScene().Destroy(*child);
}

void SetLayerToHierarchy(Engine::SceneObject& root, int layer) {
    root.SetLayer(layer);
    for (Engine::SceneObject* child : root.Children())
        SetLayerToHierarchy(*child, layer);
}

} // namespace Morvane::TransformExtensions
