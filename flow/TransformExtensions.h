#pragma once
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane::TransformExtensions {

// Appends every descendant of `parent`, depth first, each child before its own children.
void GetAllChildren(const Engine::SceneObject& parent, std::vector<Engine::SceneObject*>& list);
// Destroys every direct child (at the end of the frame, as all destruction).
void DestroyChildren(Engine::SceneObject& parent);
// Sets `layer` on the object and on all of its descendants.
void SetLayerToHierarchy(Engine::SceneObject& root, int layer);

} // namespace Morvane::TransformExtensions
