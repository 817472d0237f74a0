#include "platform/render/BlobShadows.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ScreenCamera.h"
#include "platform/render/ShadowCaster.h"
#include "platform/spline/PathSpline.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Engine {

namespace {
// The middle ring of a blob, as a share of its radius, and how dark it still is there: the
// darkness falls off smoothly instead of as one straight cone.
constexpr float kInnerRing = 0.55f;
constexpr float kInnerShade = 0.75f;
// World units before the farthest distance over which a shadow fades out.
constexpr float kFarFade = 20.0f;

// A caster inside another caster's object leaves the shadow to it; one in an interface model
// (a portrait, an icon) is not part of the world.
bool CastsOwnShadow(const SceneObject& object) {
    if (object.Layer() == SceneDrawList::kInterfaceModelLayer) return false;
    for (const SceneObject* up = object.Parent(); up; up = up->Parent())
        if (up->GetComponent<ShadowCaster>() || up->Layer() == SceneDrawList::kInterfaceModelLayer)
            return false;
    return true;
}

// The direction of a world axis on the ground; zero when the axis stands upright.
glm::vec3 Flat(const glm::vec3& axis) {
    return {axis.x, 0.0f, axis.z};
}
} // namespace

float BlobShadows::GroundUnder(ShadowCaster& caster, const glm::vec3& position) const {
    const glm::vec2 at(position.x, position.z);
    if (caster.groundOfRoads == _roads && glm::length(at - caster.groundAt) <= _style.refindDistance)
        return caster.groundHeight;
    float ground = position.y;
    float nearest = 1e30f;
    for (const Ref<PathSpline>& kept : _paths) {
        const PathSpline* spline = kept.Get();
        if (!spline) continue;
        const BezierPath& path = spline->Path();
        if (!(path.Length() > 0.0f)) continue;
        // About one sample every four units, refined by the search.
        const float accuracy = std::clamp(path.Length() * 0.25f, 16.0f, 400.0f);
        const glm::vec3 point = path.FindNearestPoint(position, accuracy).position;
        const glm::vec2 offset(point.x - position.x, point.z - position.z);
        const float distance = glm::dot(offset, offset);
        if (distance < nearest) {
            nearest = distance;
            ground = point.y + _style.roadLift;
        }
    }
    caster.groundAt = at;
    caster.groundHeight = ground;
    caster.groundOfRoads = _roads;
    return ground;
}

void BlobShadows::AddBlob(const glm::vec3& centre, const glm::vec3& across, const glm::vec3& along,
                          float alpha) {
    const glm::vec4 middle(_style.color, alpha);
    const glm::vec4 inner(_style.color, alpha * kInnerShade);
    const glm::vec4 rim(_style.color, 0.0f);
    const auto onRing = [&](int segment, float share) {
        const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
        return centre + share * (std::cos(phi) * across + std::sin(phi) * along);
    };
    for (int segment = 0; segment < kSegments; ++segment) {
        const glm::vec3 a = onRing(segment, kInnerRing), b = onRing(segment + 1, kInnerRing);
        const glm::vec3 c = onRing(segment + 1, 1.0f), d = onRing(segment, 1.0f);
        _vertices.push_back({centre, middle});
        _vertices.push_back({a, inner});
        _vertices.push_back({b, inner});
        _vertices.push_back({a, inner});
        _vertices.push_back({c, rim});
        _vertices.push_back({b, inner});
        _vertices.push_back({a, inner});
        _vertices.push_back({d, rim});
        _vertices.push_back({c, rim});
    }
}

void BlobShadows::Build(Scene& scene, const ScreenCamera& view) {
    _vertices.clear();
    _count = 0;
    // The road rarely changes: the scene is searched for its paths only now and then.
    const bool lost = std::any_of(_paths.begin(), _paths.end(), [](const Ref<PathSpline>& p) { return !p; });
    if (lost || _pathsAge <= 0) {
        _found.clear();
        scene.FindObjectsOfType(_found);
        const bool same = !lost && _found.size() == _paths.size() &&
                          std::equal(_found.begin(), _found.end(), _paths.begin(),
                                     [](const PathSpline* found, const Ref<PathSpline>& kept) {
                                         return found == kept.Get();
                                     });
        if (!same) {
            // A road came or went: every caster finds its ground again.
            _paths.assign(_found.begin(), _found.end());
            ++_roads;
        }
        _pathsAge = kPathsKeptFor;
    }
    --_pathsAge;
    const ShadowCasters* registry = scene.FindService<ShadowCasters>();
    if (!registry) return;
    const glm::vec3 eye = view.Position();
    const glm::vec3 forward = view.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float fadeHeight = std::max(_style.fadeHeight, 0.01f);
    for (const Ref<ShadowCaster>& kept : registry->Casters()) {
        ShadowCaster* caster = kept.Get();
        if (!caster) continue;
        const SceneObject& object = caster->Object();
        const glm::mat4 world = object.LocalToWorld();
        const glm::vec3 position(world[3]);
        const glm::vec3 toCaster = position - eye;
        const float alongScale = glm::length(glm::vec3(world[2]));
        const float acrossScale = glm::length(glm::vec3(world[0]));
        const float reach =
            std::max(caster->halfWidth * acrossScale, caster->halfLength * alongScale) + _style.fadeHeight;
        if (glm::dot(toCaster, forward) < -reach || glm::length(toCaster) > _style.maxDistance + reach)
            continue;
        if (!CastsOwnShadow(object)) continue;
        const float ground = GroundUnder(*caster, position);
        const float height = std::max(position.y - ground, 0.0f);
        const float fade = 1.0f - height / fadeHeight;
        // Far shadows fade out before the distance where they stop, so none pops into view.
        const float far = std::clamp((_style.maxDistance - glm::length(toCaster)) / kFarFade, 0.0f, 1.0f);
        const float alpha = _style.darkness * caster->darkness * fade * far;
        if (!(alpha > 0.0f)) continue;
        // The ellipse turns with the object's heading; an object lying on its side keeps the
        // footprint of its axes' lengths.
        glm::vec3 along = Flat(glm::vec3(world[2]));
        glm::vec3 across = Flat(glm::vec3(world[0]));
        if (glm::length(along) < 1e-4f * alongScale) along = glm::vec3(0.0f, 0.0f, 1.0f);
        if (glm::length(across) < 1e-4f * acrossScale) across = glm::vec3(1.0f, 0.0f, 0.0f);
        const float grow = 1.0f + 0.35f * height / fadeHeight;
        along = glm::normalize(along) * (caster->halfLength * alongScale * grow);
        across = glm::normalize(across) * (caster->halfWidth * acrossScale * grow);
        AddBlob(glm::vec3(position.x, ground + _style.lift, position.z), across, along, alpha);
        ++_count;
    }
}

} // namespace Engine
