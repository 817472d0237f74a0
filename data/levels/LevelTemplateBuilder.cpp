/*
 * Turns a level's data into a tree of scene objects under one root. Make wraps the work in a
 * template whose callback calls Build, and Build runs a short-lived Builder over the root. The
 * order inside the Builder matters: the roads come first because they create the slots and note
 * the one the boss stands in, then the tap finale reports how far it reaches, and only then can
 * the boss be placed. The finale, a boss without a road and the finish line are all laid out from
 * the path's end point and its tangent there.
 */
#include "data/levels/LevelTemplateBuilder.h"

#include "combat/DefaultMonster.h"
#include "combat/FinishLine.h"
#include "combat/LandingStripSpawner.h"
#include "combat/LevelBossSpawn.h"
#include "combat/MonsterAnimator.h"
#include "data/EffectParticles.h"
#include "data/models/AssetVisuals.h"
#include "level/LevelPrefab.h"
#include "level/Placeable.h"
#include "level/Road.h"
#include "level/RoadGeneration.h"
#include "level/Slot.h"
#include "level/TapRoad.h"
#include "level/TapRoads.h"
#include "level/TextureColorChanger.h"
#include "level/Track.h"
#include "level/WorldTextLabel.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"
#include "platform/spline/PathSpline.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace Morvane {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Facing along `forward`, upright.
glm::quat Facing(const glm::vec3& forward) {
    glm::vec3 f = forward;
    f.y = 0.0f;
    // A vertical or zero direction has nothing left once its height is dropped, and normalizing it
    // would divide by almost zero, so it gets no rotation.
    if (glm::length(f) < 1e-5f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The left-handed look-at turns local +Z onto the direction. Children of an object turned this
    // way can therefore be set out ahead of it along their own z, as the tap markers are.
    return glm::quatLookAtLH(glm::normalize(f), kUp);
}

// The rider's left at path time t: forward x up, the side a positive steering offset goes to.
glm::vec3 Left(const Engine::BezierPath& path, float t) {
    // For a path running along +Z the product is (0,0,1) x (0,1,0) = (-1,0,0), which is also the
    // fallback where the path runs straight up or down. The result is always level, so a sideways
    // offset keeps the path's height.
    const glm::vec3 left = glm::cross(path.GetTangent(t), kUp);
    return glm::length(left) < 1e-5f ? glm::vec3(-1.0f, 0.0f, 0.0f) : glm::normalize(left);
}

// Position and rotation are relative to the parent, so callers holding path coordinates need a
// parent chain that adds no offset or turn of its own.
Engine::SceneObject& Point(Engine::SceneObject& parent, std::string name, const glm::vec3& position,
                           const glm::quat& rotation) {
    Engine::SceneObject& point = parent.GetScene().CreateObject(std::move(name), &parent);
    point.SetLocalPosition(position);
    point.SetLocalRotation(rotation);
    return point;
}

// A copy of a template's tree made inside the level template, as if it had been placed there in
// the editor.
Engine::SceneObject& Carry(Engine::SceneObject& parent, const PlaceableTemplate& prefab) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(prefab.Name(), &parent);
    prefab.Template().BuildInto(object);
    return object;
}

// The boss leaves the duel thrown down the landing strip as a ragdoll: its look moves under a
// "Ragdoll" object with a body of its own, which the throw's jump carries and which then tumbles
// onto the strip. Until the throw the body is kinematic and its collider off, so bullets still
// meet the monster's own collider and nothing else changes.
void AddBossRagdoll(Engine::SceneObject& boss) {
    DefaultMonster* monster = boss.GetComponentInChildren<DefaultMonster>(true);
    // A boss without a monster has nothing to throw, and a template that already brings a ragdoll
    // keeps it instead of getting a second one.
    if (!monster || boss.GetComponentInChildren<Engine::Ragdoll>(true)) return;
    Engine::SceneObject& fighter = monster->Object();
    Engine::SceneObject& model = boss.GetScene().CreateObject("Ragdoll", &fighter);
    // The parts are gathered before any is moved, since reparenting changes the fighter's children
    // while they are being walked. Children without a renderer below them stay directly on the
    // fighter, and the new object must not become its own child.
    std::vector<Engine::SceneObject*> parts;
    for (Engine::SceneObject* child : fighter.Children())
        if (child != &model && child->GetComponentInChildren<Engine::Renderer>(true)) parts.push_back(child);
    for (Engine::SceneObject* part : parts)
        part->SetParent(&model, false);
    model.AddComponent<Engine::Collider>(Engine::ColliderShape::Capsule(0.6f, 2.0f, 1, {0.0f, 1.0f, 0.0f}));
    Engine::Rigidbody& body = model.AddComponent<Engine::Rigidbody>();
    body.SetMass(5.0f);
    auto& ragdoll = model.AddComponent<Engine::Ragdoll>();
    if (const MonsterAnimator* animator = monster->GetAnimator())
        ragdoll.SetAnimator(animator->GetAnimator());
    ragdoll.AddPart(body);
    // This comes after AddPart, so that the body already belongs to the ragdoll when it is
    // switched off.
    ragdoll.SetRagdollEnabled(false);
}

// Holds what one build needs. Root, level and placeables are kept by reference and must outlive
// the Builder. A second Build on the same object would add a second set of children to the root.
class Builder {
public:
    Builder(Engine::SceneObject& root, const LevelData& level, const PlaceableTemplateIndex& placeables)
        : _root(root), _level(level), _placeables(placeables), _path(level.instance.path) {}

    void Build() {
        Engine::SceneObject& pathObject = Point(_root, "Path", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        auto& spline = pathObject.AddComponent<Engine::PathSpline>();
        spline.SetKnots(_level.instance.path);
        Engine::SceneObject& maps = Point(_root, "Maps", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        for (std::size_t r = 0; r < _level.instance.roads.size(); ++r)
            BuildRoad(maps, r);
        // The length is 0 without a finale, so a boss off the roads then stands at its own
        // distance from the path's end.
        const float tapLength = BuildTapRoads();
        BuildBoss(tapLength);
        BuildFinishLine();
        auto& prefab = _root.AddComponent<LevelPrefab>();
        prefab.SetPath(&spline);
        prefab.SetMaps(&maps);
    }

private:
    glm::vec3 End() const { return _path.GetPoint(1.0f); }
    glm::vec3 EndForward() const { return _path.GetTangent(1.0f); }

    // The road's from and to are path times, used for its end points here and for spreading the
    // slots in BuildGenerator.
    void BuildRoad(Engine::SceneObject& maps, std::size_t index) {
        const RoadData& data = _level.instance.roads[index];
        Engine::SceneObject& roadObject =
            Point(maps, "Road " + std::to_string(index + 1), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        auto& road = roadObject.AddComponent<Road>();
        road.SetStart(&Point(roadObject, "Start", _path.GetPoint(data.from), _path.GetRotation(data.from)));
        road.SetEnd(&Point(roadObject, "End", _path.GetPoint(data.to), _path.GetRotation(data.to)));
        // Generator numbers start again at 1 in each road, so the last road's slots must go first.
        // The generators then have to be built before a placement or the boss can look up a slot.
        _slots.clear();
        for (std::size_t g = 0; g < data.generators.size(); ++g)
            BuildGenerator(roadObject, data, g);
        for (const PlacementData& placement : data.placed)
            if (Engine::SceneObject* slot = FindSlot(placement.generator, placement.track, placement.slot))
                if (const auto prefab = Find(placement.templateName)) Carry(*slot, *prefab);
        const BossSpawnData& boss = _level.instance.boss;
        // Road numbers count from 1, so road 2 is index 1, and 0 matches no road. The slot has to
        // be picked up here because the next road clears the table; the pointer stays good, as it
        // refers to the scene object and not to the table.
        if (boss.road == static_cast<int>(index + 1))
            if (Engine::SceneObject* slot = FindSlot(boss.generator, boss.track, boss.slot)) _bossSlot = slot;
    }

    void BuildGenerator(Engine::SceneObject& roadObject, const RoadData& road, std::size_t index) {
        const GeneratorData& data = road.generators[index];
        Engine::SceneObject& object = Point(roadObject, "Generator " + std::to_string(index + 1),
                                            glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        auto& generation = object.AddComponent<RoadGeneration>();
        generation.SetRandomized(data.randomized);
        std::vector<TrackInformation> informations;
        for (const TrackInformationData& info : data.informations) {
            TrackInformation track;
            track.Axis = info.axis;
            track.Track = info.track;
            // An unknown template name still adds its entry, with the count and a null template.
            for (const PlaceableCountData& entry : info.placeables)
                track.Informations.push_back({entry.count, Find(entry.templateName)});
            informations.push_back(std::move(track));
        }
        generation.SetInformations(std::move(informations));

        // This reference holds until the next generator extends the table. Each row below is
        // likewise filled before the next track is added to the grid.
        std::vector<std::vector<Engine::SceneObject*>>& grid = _slots.emplace_back();
        const float roadSpan = road.to - road.from;
        for (int k = 0; k < data.tracks; ++k) {
            Engine::SceneObject& trackObject =
                Point(object, "Track " + std::to_string(k + 1), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
            trackObject.AddComponent<Track>();
            // Tracks are centred on the path and run from left to right: three tracks at a spacing
            // of 2 get the offsets 2, 0 and -2.
            const float offset =
                (static_cast<float>(data.tracks - 1) * 0.5f - static_cast<float>(k)) * data.trackSpacing;
            // The list needs an entry for each track. A count of 0 leaves an empty row, which
            // keeps the numbers of the later tracks right.
            const int count = data.slots[static_cast<std::size_t>(k)];
            std::vector<Engine::SceneObject*>& row = grid.emplace_back();
            for (int m = 0; m < count; ++m) {
                // Each slot sits in the middle of an equal share of the generator's stretch. With
                // four slots from 0 to 1 the first is at 0.125; on a road from 0.2 to 0.6 that
                // becomes path time 0.2 + 0.4 * 0.125 = 0.25.
                const float along = data.from + (data.to - data.from) * (static_cast<float>(m) + 0.5f) /
                                                    static_cast<float>(count);
                const float t = road.from + roadSpan * along;
                // Path coordinates serve as local ones here because the maps, road, generator and
                // track objects all have zero position and no rotation.
                Engine::SceneObject& slot =
                    Point(trackObject, "Slot " + std::to_string(m + 1),
                          _path.GetPoint(t) + Left(_path, t) * offset, _path.GetRotation(t));
                slot.AddComponent<Slot>();
                row.push_back(&slot);
            }
        }
    }

    std::shared_ptr<const PlaceableTemplate> Find(const std::string& name) const {
        const auto found = _placeables.find(name);
        return found == _placeables.end() ? nullptr : found->second;
    }

    Engine::SceneObject* FindSlot(int generator, int track, int slot) const {
        // The file's numbers count from 1, so 0 and anything past the end give null, which callers
        // take as nothing to place.
        if (generator < 1 || generator > static_cast<int>(_slots.size())) return nullptr;
        const auto& grid = _slots[static_cast<std::size_t>(generator - 1)];
        if (track < 1 || track > static_cast<int>(grid.size())) return nullptr;
        const auto& row = grid[static_cast<std::size_t>(track - 1)];
        if (slot < 1 || slot > static_cast<int>(row.size())) return nullptr;
        return row[static_cast<std::size_t>(slot - 1)];
    }

    // The finale's markers in a row ahead of the path's end; returns how far the row reaches.
    float BuildTapRoads() {
        if (!_level.instance.hasTapRoads) return 0.0f;
        const TapRoadsData& data = _level.instance.tapRoads;
        const glm::vec3 forward = EndForward();
        // Facing drops the slope of the path's end, so the row of markers runs level.
        Engine::SceneObject& finale = Point(_root, "TapRoads", End(), Facing(forward));
        auto& roads = finale.AddComponent<TapRoads>();
        roads.SetMinMax(TapRoadsMinMax(data.min, data.max));
        roads.SetPercentage(data.percentage);
        roads.SetGradient(data.gradient);
        // One white material for every marker's pad: the finale tints each along its gradient.
        static const std::shared_ptr<Engine::Material> pad = AssetVisuals::Tint("TapRoad", glm::vec4(1.0f));
        for (int i = 0; i < data.markers; ++i) {
            const float along = data.distance + data.spacing * static_cast<float>(i);
            Engine::SceneObject& marker = Point(finale, "TapRoad " + std::to_string(i + 1),
                                                glm::vec3(0.0f, 0.0f, along), glm::quat(1, 0, 0, 0));
            auto& road = marker.AddComponent<TapRoad>();
            Engine::SceneObject& mesh =
                Point(marker, "Pad", glm::vec3(0.0f, 0.05f, 0.0f), glm::quat(1, 0, 0, 0));
            AssetVisuals::AddRenderer(mesh, pad, Engine::MeshKind::Box);
            // Only the pad is scaled, not the marker, so the label beside it is not stretched. Its
            // length follows the spacing, and wider spacing gives longer pads as well as wider
            // gaps.
            mesh.SetLocalScale(glm::vec3(4.0f, 0.1f, 0.6f * data.spacing));
            mesh.AddComponent<TextureColorChanger>();
            // The marker's gems, standing over its pad.
            road.SetText(&WorldTextLabel::AddTo(marker, "Gems", glm::vec3(0.0f, 0.4f, 0.0f), 48.0f));
        }
        // This is the place of the last marker: a distance of 10 and four markers 5 apart stand at
        // 10, 15, 20 and 25, giving 25.
        return data.distance + data.spacing * static_cast<float>(data.markers - 1);
    }

    void BuildBoss(float tapLength) {
        const BossSpawnData& data = _level.instance.boss;
        const auto prefab = Find(data.templateName);
        const glm::vec3 forward = EndForward();
        Engine::SceneObject* boss = nullptr;
        // A boss with a road stands in its slot or not at all; it does not fall back to the place
        // beyond the path's end.
        if (data.road != 0) {
            // In a slot: facing back towards the coming rider.
            if (_bossSlot && prefab) {
                boss = &Carry(*_bossSlot, *prefab);
                boss->SetName("Boss");
                boss->SetLocalRotation(glm::angleAxis(glm::pi<float>(), kUp));
            }
        } else if (prefab) {
            boss = &Carry(_root, *prefab);
            boss->SetName("Boss");
            // The boss's distance counts from the last marker: with a row reaching 25 and a
            // distance of 8, forward is multiplied by 33.
            boss->SetLocalPosition(End() + forward * (tapLength + data.distance));
            boss->SetLocalRotation(Facing(-forward));
        }
        // Without a boss there is no landing strip spawner either.
        if (!boss) return;
        AddBossRagdoll(*boss);
        boss->AddComponent<LevelBossSpawn>();
        // The strip runs away from the rider, starting behind the boss.
        const glm::vec3 position = _root.InverseTransformPoint(boss->Position());
        // The boss may sit deep below a slot, so its world position and direction are brought into
        // the root's space, which Point expects here. It faces the rider, and the opposite of its
        // forward leads onward.
        const glm::vec3 away = glm::inverse(_root.Rotation()) * -boss->Forward();
        Point(_root, "LandingStripSpawner", position + away * _level.instance.landingStrip.distance,
              Facing(away))
            .AddComponent<LandingStripSpawner>();
    }

    // A gate of two posts and a banner across the course, with confetti on top of each post.
    void BuildFinishLine() {
        if (!_level.instance.finishLine) return;
        const FinishLineData& data = *_level.instance.finishLine;
        const glm::vec3 forward = EndForward();
        const glm::vec3 direction =
            glm::length(forward) > 1e-5f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
        Engine::SceneObject& gate =
            Point(_root, "FinishLine", End() + direction * data.distance, Facing(forward));
        const auto material = AssetVisuals::Tint("FinishLine", data.color);
        constexpr float height = 4.5f;
        const float half = 0.5f * data.width;
        std::vector<Engine::ParticleSystem*> confetti;
        for (float side : {-1.0f, 1.0f}) {
            Engine::SceneObject& post = Point(gate, side < 0.0f ? "Left Post" : "Right Post",
                                              {side * half, 0.5f * height, 0.0f}, glm::quat(1, 0, 0, 0));
            AssetVisuals::AddRenderer(post, material, Engine::MeshKind::Cylinder);
            post.SetLocalScale({0.35f, height, 0.35f});
            const int colours = 4;
            for (int c = 0; c < colours; ++c) {
                // Four colours are read at 0, 1/3, 2/3 and 1, so both ends of the gradient are
                // used. The division needs at least two colours.
                const float t = static_cast<float>(c) / static_cast<float>(colours - 1);
                // The confetti hangs on the gate because a post's scale would stretch it. The last
                // argument differs for all eight systems: 101, 103, 105, 107 on the left and 102,
                // 104, 106, 108 on the right.
                confetti.push_back(&EffectParticles::Confetti(
                    gate, {side * half, height + 0.3f, 0.0f}, EvaluateGradient(data.confetti, t),
                    static_cast<std::uint32_t>(101 + c * 2 + (side < 0.0f ? 0 : 1))));
            }
        }
        Engine::SceneObject& banner =
            Point(gate, "Banner", {0.0f, height - 0.4f, 0.0f}, glm::quat(1, 0, 0, 0));
        AssetVisuals::AddRenderer(banner, material, Engine::MeshKind::Box);
        // The extra 0.35 equals the posts' scale across, half of it for each side.
        banner.SetLocalScale({data.width + 0.35f, 0.8f, 0.2f});
        gate.AddComponent<FinishLine>().SetParticles(std::move(confetti));
    }

    Engine::SceneObject& _root;
    const LevelData& _level;
    const PlaceableTemplateIndex& _placeables;
    // Made from the same points as the PathSpline component, so slots and spline follow one
    // course.
    Engine::BezierPath _path;
    std::vector<std::vector<std::vector<Engine::SceneObject*>>> _slots; // this road: generator, track
    Engine::SceneObject* _bossSlot = nullptr;
};
} // namespace

std::shared_ptr<const Engine::Template> LevelTemplateBuilder::Make(std::shared_ptr<const LevelData> level,
                                                                   const PlaceableTemplateIndex& placeables) {
    // The name is copied first because the capture below moves the level pointer away. The
    // callback owns that pointer and a copy of the index, so it can run after the caller's own are
    // gone.
    const std::string name = level->name;
    return std::make_shared<const Engine::Template>(
        name, [level = std::move(level), placeables](Engine::SceneObject& root) {
            Build(root, *level, placeables);
        });
}

void LevelTemplateBuilder::Build(Engine::SceneObject& root, const LevelData& level,
                                 const PlaceableTemplateIndex& placeables) {
    Builder(root, level, placeables).Build();
}

} // namespace Morvane
