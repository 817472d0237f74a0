#pragma once
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace Morvane {

// Components of type T on `root` and below it, depth first in hierarchy order, leaving out every
// object already destroyed this frame. Destruction is deferred to the end of the frame, so a level
// that is cleaned and refilled within one frame would otherwise still see what it just removed.
template <typename T>
void GetLiveComponentsInChildren(const Engine::SceneObject& root, std::vector<T*>& out,
                                 bool includeInactive = false) {
    if (root.IsDestroyPending()) return;
    if (!includeInactive && !root.ActiveInHierarchy()) return;
    root.GetComponents(out);
    for (Engine::SceneObject* child : root.Children())
        GetLiveComponentsInChildren(*child, out, includeInactive);
}

// The first such component, or none.
template <typename T>
T* GetLiveComponentInChildren(const Engine::SceneObject& root, bool includeInactive = false) {
    if (root.IsDestroyPending()) return nullptr;
    if (!includeInactive && !root.ActiveInHierarchy()) return nullptr;
    if (T* found = root.GetComponent<T>()) return found;
    for (Engine::SceneObject* child : root.Children())
        if (T* found = GetLiveComponentInChildren<T>(*child, includeInactive)) return found;
    return nullptr;
}

// The names from the root down to `object`, joined with '/', for messages that must say where.
inline std::string HierarchyPath(const Engine::SceneObject& object) {
    std::string path = object.Name();
    for (const Engine::SceneObject* o = object.Parent(); o; o = o->Parent())
        path.insert(0, o->Name() + "/");
    return path;
}

} // namespace Morvane
