/*
 * Builds the landing strip from a template as a child of this object, moves it to the spawn point
 * and looks up the eject line inside it. The start of the component and an earlier direct call
 * share the same path, and whichever comes first does the work.
 */
#include "combat/LandingStripSpawner.h"

#include "combat/BossEjectLine.h"
#include "flow/Debugger.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

namespace Morvane {

void LandingStripSpawner::OnStart() {
    Spawn();
}

void LandingStripSpawner::Spawn() {
    // Lets Spawn be called again freely: a strip that still exists is kept.
    if (_landingStrip) return;
    const Engine::Template* prefab = landingStripPrefab.get();
    if (!prefab)
        if (const LevelManager* manager = LevelManager::Instance())
            prefab = manager->LandingStripPrefab.get();
    if (!prefab) {
        Debugger::Logger<WarningLogger>().Log("No landing strip template to place. Must Fix.", &Object());
        return;
    }
    const Engine::SceneObject* at = SpawnPoisition ? SpawnPoisition.Get() : &Object();
    Engine::SceneObject& strip = GetScene().Instantiate(*prefab, &Object());
    // The strip stays a child of this object even when another object gives the pose.
    strip.SetPositionAndRotation(at->Position(), at->Rotation());
    strip.SetLocalScale(glm::vec3(1.0f));
    _landingStrip = strip;
    _bossEjectLine = strip.GetComponentInChildren<Morvane::BossEjectLine>(true);
    if (!_bossEjectLine)
        Debugger::Logger<WarningLogger>().Log("The landing strip has no BossEjectLine. Must Fix.", &Object());
}

} // namespace Morvane
