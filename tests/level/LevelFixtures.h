#pragma once
// Scene pieces built the way a level template lays them out, shared by the level tests.
#include "combat/LevelBossSpawn.h"
#include "combat/MonsterEncounter.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "level/Road.h"
#include "level/RoadGeneration.h"
#include "level/Slot.h"
#include "level/Track.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace LevelFixtures {

// A placeable template whose copies are named `name` (one letter reads well in grid strings).
inline std::shared_ptr<const Morvane::PlaceableTemplate>
MakePlaceable(const std::string& name, bool monster = false, Engine::Template::Build extra = {}) {
    return std::make_shared<Morvane::PlaceableTemplate>(name, monster, std::move(extra));
}

// A generator object with `tracks` tracks of `slots` slots; every slot has a holder child.
struct Grid {
    Morvane::RoadGeneration* generator = nullptr;
    std::vector<std::vector<Engine::SceneObject*>> holders; // [track][slot]

    // One line per track, one character per slot: the first letter of the live placeable in the
    // holder, 'X' for the boss, '.' for nothing. Tracks are separated by '|'.
    std::string Read() const {
        std::string out;
        for (std::size_t t = 0; t < holders.size(); ++t) {
            if (t) out += '|';
            for (Engine::SceneObject* holder : holders[t])
                out += Cell(*holder);
        }
        return out;
    }
    static char Cell(const Engine::SceneObject& holder) {
        if (Morvane::GetLiveComponentInChildren<Morvane::LevelBossSpawn>(holder, true)) return 'X';
        std::vector<Morvane::Placeable*> placed;
        Morvane::GetLiveComponentsInChildren(holder, placed, true);
        if (placed.empty()) return '.';
        if (placed.size() > 1) return '*'; // never more than one
        return placed.front()->Object().Name().front();
    }
};

inline Grid BuildGrid(Engine::Scene& scene, Engine::SceneObject* parent, int tracks, int slots,
                      const std::string& name = "Generator") {
    Grid grid;
    Engine::SceneObject& root = scene.CreateObject(name, parent);
    grid.generator = &root.AddComponent<Morvane::RoadGeneration>();
    for (int t = 0; t < tracks; ++t) {
        Engine::SceneObject& track = scene.CreateObject("Track" + std::to_string(t + 1), &root);
        track.AddComponent<Morvane::Track>();
        grid.holders.emplace_back();
        for (int s = 0; s < slots; ++s) {
            Engine::SceneObject& slot = scene.CreateObject("Slot" + std::to_string(s + 1), &track);
            Engine::SceneObject& holder = scene.CreateObject("Holder", &slot);
            slot.AddComponent<Morvane::Slot>().SetHolder(&holder);
            grid.holders.back().push_back(&holder);
        }
    }
    return grid;
}

inline Morvane::TrackInformation Info(Morvane::TrackAxis axis, int track,
                                      std::vector<Morvane::PlaceableInformation> informations) {
    return Morvane::TrackInformation{axis, track, std::move(informations)};
}

// A monster encounter placeable: a monster template whose root carries the encounter.
inline std::shared_ptr<const Morvane::PlaceableTemplate> MakeMonster(const std::string& name) {
    return MakePlaceable(name, true,
                         [](Engine::SceneObject& root) { root.AddComponent<Morvane::MonsterEncounter>(); });
}

inline Morvane::MonsterEncounter& AddEncounter(Engine::SceneObject& parent,
                                               const std::string& name = "Encounter") {
    return parent.GetScene().CreateObject(name, &parent).AddComponent<Morvane::MonsterEncounter>();
}

// A level instance as its template lays it out: the root with the LevelPrefab, a path, and a
// maps object holding `roads` roads, each with a start and an end point.
struct LevelLayout {
    Engine::SceneObject* root = nullptr;
    Morvane::LevelPrefab* prefab = nullptr;
    Engine::SceneObject* maps = nullptr;
    std::vector<Engine::SceneObject*> roads;
};

inline LevelLayout BuildLevel(Engine::SceneObject& root, int roads) {
    Engine::Scene& scene = root.GetScene();
    LevelLayout layout;
    layout.root = &root;
    layout.prefab = &root.AddComponent<Morvane::LevelPrefab>();
    Engine::SceneObject& path = scene.CreateObject("Path", &root);
    const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    Engine::PathSpline& spline = path.AddComponent<Engine::PathSpline>();
    spline.SetPoints(points);
    layout.prefab->SetPath(&spline);
    layout.maps = &scene.CreateObject("Maps", &root);
    layout.prefab->SetMaps(layout.maps);
    for (int r = 0; r < roads; ++r) {
        Engine::SceneObject& road = scene.CreateObject("Road" + std::to_string(r + 1), layout.maps);
        Morvane::Road& component = road.AddComponent<Morvane::Road>();
        component.SetStart(&scene.CreateObject("Start", &road));
        component.SetEnd(&scene.CreateObject("End", &road));
        layout.roads.push_back(&road);
    }
    return layout;
}

inline LevelLayout BuildLevel(Engine::Scene& scene, int roads, const std::string& name = "Level") {
    return BuildLevel(scene.CreateObject(name), roads);
}

} // namespace LevelFixtures
