/*
 * Turns a placed level instance into a playable level: roads generate their content, encounters
 * are numbered, the level type is read from what now stands, and the theme is handed to the scene.
 * Initialize drives this and depends on its order, since later steps look at objects the earlier
 * ones made or removed. An old level skips generation and is numbered from its encounters rather
 * than road by road. A null level takes the new-level path and gets no theme. Validate inspects
 * the same structure and returns its faults as text.
 */
#include "level/LevelPrefab.h"

#include "combat/LevelBossSpawn.h"
#include "combat/MonsterEncounter.h"
#include "flow/Debugger.h"
#include "level/AllThemes.h"
#include "level/LevelTheme.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "level/Road.h"
#include "level/RoadGeneration.h"
#include "level/TapRoads.h"
#include "level/UpdatableTheme.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/spline/PathSpline.h"

#include <utility>

namespace Morvane {

void LevelPrefab::OnCreated() {
    _camera = FindCamera();
}

Engine::Camera* LevelPrefab::FindCamera() const {
    return GetScene().FindObjectOfType<Engine::Camera>();
}

// The order of this list matters: new levels are numbered along it, and its last entry is taken as
// the last road. Without a maps object it is empty.
std::vector<Road*> LevelPrefab::GetRoads() const {
    std::vector<Road*> roads;
    if (Engine::SceneObject* maps = _maps.Get()) GetLiveComponentsInChildren(*maps, roads);
    return roads;
}

std::vector<MonsterEncounter*> LevelPrefab::GetEncounters() const {
    std::vector<MonsterEncounter*> encounters;
    GetLiveComponentsInChildren(Object(), encounters);
    return encounters;
}

void LevelPrefab::Initialize(std::shared_ptr<Morvane::Level> level) {
    _level = std::move(level);
    const bool old = _level && _level->Old();
    if (!old) Generate();

    // What generation just cleared is still in the scene until the end of the frame; the live
    // lookups leave it out, so the numbering and the type only see the level as it now stands.
    const std::vector<MonsterEncounter*> encounters = GetEncounters();
    const std::vector<Road*> roads = GetRoads();
    if (old)
        InitOldText(encounters);
    else
        InitNewText(encounters, roads);

    // Looked up before the theming below, because BackgroundTheme asks the level for its tap
    // roads. The namespace is spelled out since the bare name would mean this class's own TapRoads
    // member.
    _tapRoads = GetLiveComponentInChildren<Morvane::TapRoads>(Object());
    if (roads.empty())
        Warn("Level instance has no road below its maps; it is taken as a level without an encounter on "
             "its last road. Must Fix.");
    // The emptiness test has to come first: back() on an empty vector is undefined.
    const bool encounterOnLastRoad =
        !roads.empty() && GetLiveComponentInChildren<MonsterEncounter>(roads.back()->Object()) != nullptr;
    if (encounterOnLastRoad) {
        _levelType = Morvane::LevelType::Legendary;
    } else if (Morvane::TapRoads* tapRoads = _tapRoads.Get()) {
        _levelType = Morvane::LevelType::Tap;
        tapRoads->Initialize();
    } else {
        _levelType = Morvane::LevelType::Normal;
    }

    std::shared_ptr<const LevelTheme> theme;
    // A repeating level draws its theme anew on each Initialize, so building it again may change
    // its look; other levels use their own.
    if (_level && _level->Repeating()) {
        if (AllThemes* all = AllThemes::Instance())
            theme = all->GetRandomTheme();
        else
            Warn("A repeating level found no theme catalogue; the level keeps its look. Must Fix.");
    } else if (_level) {
        theme = _level->Theme();
    }
    InitializeTheme(theme);

    if (Morvane::TapRoads* tapRoads = _tapRoads.Get()) {
        // Colouring needs the colour changers that only Initialize collects, which a level whose
        // last road holds an encounter never calls.
        if (_levelType == Morvane::LevelType::Tap)
            tapRoads->SetColors();
        else
            Warn("Level instance has tap roads and an encounter on its last road; the tap roads are left "
                 "uncoloured. Must Fix.");
    }

    // Assigned on every Initialize, null included, so a spawn found by an earlier call is not
    // kept.
    _levelBossSpawn = GetLiveComponentInChildren<Morvane::LevelBossSpawn>(Object());
}

void LevelPrefab::Generate() {
    // The list is a separate vector, so objects that generation adds or clears below a road do not
    // change what this loop walks.
    for (Road* road : GetRoads())
        road->Generate(_level);
}

void LevelPrefab::Number(MonsterEncounter& encounter, int num, int total) const {
    encounter.SetLabelCamera(_camera.Get());
    encounter.UpdateLabel(num, total);
}

// Numbers each live encounter in the instance, in lookup order: three of them get 1, 2 and 3, each
// with a total of 3.
void LevelPrefab::InitOldText(const std::vector<MonsterEncounter*>& encounters) {
    // Searches again when no camera was found at creation or the one found has gone since.
    if (!_camera) _camera = FindCamera();
    const int total = static_cast<int>(encounters.size());
    int num = 1;
    for (MonsterEncounter* encounter : encounters)
        Number(*encounter, num++, total);
}

// Labels at most one encounter per road. A road without one uses up no number: if the first and
// third of three roads hold encounters, those get 1 and 2.
void LevelPrefab::InitNewText(const std::vector<MonsterEncounter*>& encounters,
                              const std::vector<Road*>& roads) {
    if (!_camera) _camera = FindCamera();
    const int total = static_cast<int>(encounters.size());
    int num = 1;
    for (Road* road : roads)
        if (MonsterEncounter* first = GetLiveComponentInChildren<MonsterEncounter>(road->Object()))
            Number(*first, num++, total);
}

void LevelPrefab::InitializeTheme(const std::shared_ptr<const LevelTheme>& theme) {
    if (!theme) return;
    // Searches the whole scene, not just this instance, so a theme component that outlives levels
    // is reached too. The list is complete before the first call, so components created by a theme
    // update are not in it; BackgroundTheme dresses its new background itself.
    std::vector<UpdatableTheme*> themables;
    GetScene().FindObjectsOfType(themables);
    // An instance that Build has just destroyed is still in the scene, so its theme components are
    // found as well and must be left out.
    for (UpdatableTheme* themable : themables)
        if (!themable->Object().IsDestroyPending()) themable->UpdateTheme(*theme, *this);
}

void LevelPrefab::Warn(const std::string& message) const {
    Debugger::Logger<WarningLogger>().Log(message, &Object());
}

std::vector<std::string> LevelPrefab::Validate() const {
    std::vector<std::string> faults;
    const std::string where = "Level instance '" + HierarchyPath(Object()) + "': ";
    if (!_path) faults.push_back(where + "has no path spline for the riders");
    const std::vector<Road*> roads = GetRoads();
    if (!_maps)
        faults.push_back(where + "has no maps object (the parent of its roads)");
    else if (roads.empty())
        faults.push_back(where + "has no road below its maps; the level type is read from the last road");

    if (!roads.empty() && GetLiveComponentInChildren<Morvane::TapRoads>(Object())) {
        const Engine::SceneObject& last = roads.back()->Object();
        // Starts from an encounter already standing there, then adds those the road's generators
        // could place: one monster among their placeables is enough, since a later generation
        // might choose it.
        bool encounter = GetLiveComponentInChildren<MonsterEncounter>(last) != nullptr;
        std::vector<RoadGeneration*> generators;
        GetLiveComponentsInChildren(last, generators);
        for (const RoadGeneration* generator : generators)
            for (const TrackInformation& track : generator->Informations())
                for (const PlaceableInformation& placeable : track.Informations)
                    encounter = encounter || (placeable.Prefab && placeable.Prefab->IsMonster());
        if (encounter)
            faults.push_back(where + "has a tap-road finale and its last road '" + last.Name() +
                             "' holds or can be given an encounter; the tap roads would be left uncoloured");
    }

    // Gathered afresh over the whole instance, because the list above covers only the last road.
    std::vector<RoadGeneration*> generators;
    GetLiveComponentsInChildren(Object(), generators);
    // The returned list lives until its inner loop ends, so the strings can be moved out of it.
    for (const RoadGeneration* generator : generators)
        for (std::string& fault : generator->Validate())
            faults.push_back(std::move(fault));
    return faults;
}

} // namespace Morvane
