#pragma once
#include "combat/LevelBossSpawn.h"
#include "flow/Level.h"
#include "level/TapRoads.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/spline/PathSpline.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane {

class MonsterEncounter;
class Road;
struct LevelTheme;

// The root of a level instance: the path the riders follow, the roads laid along it (below the
// maps object), the encounters, an optional tap-road finale and the boss spawn. Initialize runs
// once, right after the builder instantiates the level's template: it generates the roads, numbers
// the encounters, decides the level type, dresses the level in its theme and finds the boss.
class LevelPrefab : public Engine::Component {
public:
    // --- editor data (set in the level template)
    void SetPath(Engine::PathSpline* path) { _path = path; }
    void SetMaps(Engine::SceneObject* maps) { _maps = maps; }

    // --- read
    Engine::PathSpline* Path() const { return _path.Get(); }
    Engine::SceneObject* Maps() const { return _maps.Get(); }
    const std::shared_ptr<Morvane::Level>& Level() const { return _level; }
    Morvane::LevelType LevelType() const { return _levelType; }
    Morvane::TapRoads* TapRoads() const { return _tapRoads.Get(); }
    Morvane::LevelBossSpawn* LevelBossSpawn() const { return _levelBossSpawn.Get(); }
    // The screen camera the encounter labels face.
    Engine::Camera* Camera() const { return _camera.Get(); }

    void OnCreated() override;

    void Initialize(std::shared_ptr<Morvane::Level> level);
    // Every road below the maps object generates its tracks, in hierarchy order.
    void Generate();
    // Old levels: every encounter is numbered in hierarchy order.
    void InitOldText(const std::vector<MonsterEncounter*>& encounters);
    // Generated levels: the first encounter of each road gets the next number; the others keep
    // their label. The total is always the count of every encounter.
    void InitNewText(const std::vector<MonsterEncounter*>& encounters, const std::vector<Road*>& roads);
    // Hands the theme to every themable component of the scene; no theme changes nothing.
    void InitializeTheme(const std::shared_ptr<const LevelTheme>& theme);

    // The roads below the maps object, in hierarchy order.
    std::vector<Road*> GetRoads() const;
    // The encounters of the instance, in hierarchy order.
    std::vector<MonsterEncounter*> GetEncounters() const;

    // Every configuration fault of the instance and of its road generators, as text naming it:
    // no path, no roads, a tap-road finale together with a last road that holds (or can be given)
    // an encounter. Empty when sound.
    std::vector<std::string> Validate() const;

private:
    void Warn(const std::string& message) const;
    void Number(MonsterEncounter& encounter, int num, int total) const;
    Engine::Camera* FindCamera() const;

    Engine::Ref<Engine::PathSpline> _path;
    Engine::Ref<Engine::SceneObject> _maps;
    std::shared_ptr<Morvane::Level> _level;
    Morvane::LevelType _levelType = Morvane::LevelType::Normal;
    Engine::Ref<Morvane::TapRoads> _tapRoads;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Morvane::LevelBossSpawn> _levelBossSpawn;
};

} // namespace Morvane
