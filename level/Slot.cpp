/*
 * Holds at most one placed template under a holder object, and gives way to a boss: while a live
 * LevelBossSpawn is there, neither Place nor Cleanup changes anything.
 */
#include "level/Slot.h"

#include "combat/LevelBossSpawn.h"
#include "flow/Debugger.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Morvane {

Engine::SceneObject& Slot::Holder() const {
    if (Engine::SceneObject* holder = _holder.Get()) return *holder;
    return Object();
}

bool Slot::HoldsBoss() const {
    // Inactive objects count too: the boss may be hidden until its fight.
    return GetLiveComponentInChildren<LevelBossSpawn>(Holder(), true) != nullptr;
}

Placeable* Slot::Place(const PlaceableTemplate* prefab) {
    if (HoldsBoss()) return nullptr;
    // Runs before the template check, so a missing template leaves the slot empty rather than with
    // its old content.
    Cleanup();
    if (!prefab) {
        Debugger::Logger<WarningLogger>().Log("A slot was asked to place a missing template. Must Fix.",
                                              &Object());
        return nullptr;
    }
    Engine::SceneObject& holder = Holder();
    Engine::SceneObject& placed = GetScene().Instantiate(prefab->Template(), &holder);
    // Resets the copy's own offset, turn and scale, so it takes exactly the holder's.
    placed.SetLocalPosition(glm::vec3(0.0f));
    placed.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    placed.SetLocalScale(glm::vec3(1.0f));
    return placed.GetComponent<Placeable>();
}

void Slot::Cleanup() {
    if (HoldsBoss()) return;
    std::vector<Placeable*> placeables;
    // Collected in full before anything is destroyed; hidden placeables are included, or they
    // would stay behind under the next one.
    GetLiveComponentsInChildren(Holder(), placeables, true);
    Engine::Scene& scene = GetScene();
    for (Placeable* placeable : placeables)
        scene.Destroy(placeable->Object());
}

} // namespace Morvane
