/*
 * Turns a scene into flat lists for drawing: opaque and translucent meshes, road triangles,
 * particle quads, labels, and the sky, fog and caustics values. Build first stores the camera's
 * matrices and culling values, which the Add methods then read, and refills the lists on each
 * call. Two things outlive a build to save work: the renderer list, until the scene's type
 * versions change, and the road strip, until its splines, style or colour change. BuildModel uses
 * the same mesh lists for a single object tree, seen by a camera it fits to the model.
 */
#include "platform/render/SceneDrawList.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRendererData.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldLabel.h"
#include "platform/spline/PathSpline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {
// Each of these lookups resolves its name on the first call and keeps the id, so drawing many
// renderers does not repeat the search by name.
int BaseColorId() {
    static const int id = ShaderProperty::ToId("_BaseColor");
    return id;
}
int TintId() {
    static const int id = ShaderProperty::ToId("_Color");
    return id;
}
int BaseMapId() {
    static const int id = ShaderProperty::ToId("_BaseMap");
    return id;
}
int SmoothnessId() {
    static const int id = ShaderProperty::ToId("_Smoothness");
    return id;
}
int EmissionId() {
    static const int id = ShaderProperty::ToId("_EmissionColor");
    return id;
}

// Emits the triangles a b c and a c d, so the corners must be given in order around the outline.
void PushQuad(std::vector<ColorVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec4& color) {
    out.push_back({a, color});
    out.push_back({b, color});
    out.push_back({c, color});
    out.push_back({a, color});
    out.push_back({c, color});
    out.push_back({d, color});
}
} // namespace

// Base times tint, plus emission on RGB only, so glow cannot change the alpha that decides between
// opaque and translucent. Base 0.5, tint 0.5 and emission 0.3 give 0.55.
glm::vec4 SceneDrawList::RendererColor(const Renderer& renderer) {
    const glm::vec4 base = renderer.GetColor(BaseColorId(), glm::vec4(1.0f));
    const glm::vec4 tint = renderer.GetColor(TintId(), glm::vec4(1.0f));
    const glm::vec4 emission = renderer.GetColor(EmissionId(), glm::vec4(0.0f));
    glm::vec4 color = base * tint;
    color += glm::vec4(glm::vec3(emission), 0.0f);
    return glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
}

// This also forgets that the road strip is kept, so Build has to save both the strip and the flag
// before calling it.
void SceneDrawList::Clear() {
    _opaque.clear();
    _translucent.clear();
    _path.clear();
    _pathKept = false;
    _particles.clear();
    _labels.clear();
    _labelText.clear();
}

void SceneDrawList::TakeSky(Scene& scene) {
    const RenderSettings& settings = RenderSettings::Of(scene);
    _sky.top = settings.skyTop;
    _sky.horizon = settings.skyHorizon;
    _sky.fogColor = settings.fogColor;
    _sky.fogStart = settings.fogStart;
    _sky.fogEnd = settings.fogEnd;
    _road = settings.roadColor;

    _caustics = CausticsDraw{};
    const ForwardRendererData* renderer = scene.FindService<ForwardRendererData>();
    const WaterCausticsFeature* feature = renderer ? renderer->Find<WaterCausticsFeature>() : nullptr;
    if (feature && feature->active) {
        _caustics.on = true;
        _caustics.light = feature->color * std::max(feature->strength, 0.0f);
        _caustics.cellSize = std::max(feature->cellSize, 0.05f);
        // The pattern's waves all repeat after 2 pi seconds of its own time.
        const double time = scene.GetTime().RealTimeSinceStart() * static_cast<double>(feature->speed);
        // Wrapped in double before the cast, because a float would lose fine time steps in a long
        // session. The wrap is 64 whole periods, about 402 seconds, so the pattern does not jump.
        _caustics.time = static_cast<float>(std::fmod(time, 2.0 * 3.14159265358979 * 64.0));
        _caustics.surface = feature->surface;
        _caustics.fadeHeight = std::max(feature->fadeHeight, 0.01f);
    }
}

// Without a camera to use, the mesh, road, particle and label lists are emptied but the sky is
// still taken, so a caller that gets false can still draw the background.
bool SceneDrawList::Build(Scene& scene, int width, int height, Camera* camera) {
    if (!camera) camera = scene.FindObjectOfType<Camera>();
    if (!camera) {
        Clear();
        TakeSky(scene);
        return false;
    }
    // Keeping the camera's screen size in step with the window keeps the game's taps-to-world
    // queries on the picture.
    camera->SetScreenSize(width, height);
    Build(scene, camera->View());
    return true;
}

void SceneDrawList::Build(Scene& scene, const ScreenCamera& view) {
    // The road strip stays if the paths have not changed; everything else is made afresh.
    std::vector<ColorVertex> keptPath;
    // The strip is swapped aside and back around Clear, which avoids copying its vertices. TakeSky
    // must run before the paths are handled, since it sets the road colour they are compared and
    // built with.
    const bool pathKept = _pathKept;
    if (pathKept) keptPath.swap(_path);
    Clear();
    if (pathKept) keptPath.swap(_path);
    TakeSky(scene);
    _view = view;
    _cullView = view.ViewMatrix();
    _projection = view.ProjectionMatrix();
    // With a 90 degree field, _cullTanY is 1 and _cullSideY 0.707, so a point at depth 10 and
    // height 12 lies (12 - 10) * 0.707 = 1.41 outside the top plane.
    _cullTanY = std::tan(glm::radians(view.FieldOfView()) * 0.5f);
    _cullTanX = _cullTanY * view.Aspect();
    // The side planes' normals have these components across the view: unit length for distances.
    _cullSideX = 1.0f / std::sqrt(1.0f + _cullTanX * _cullTanX);
    _cullSideY = 1.0f / std::sqrt(1.0f + _cullTanY * _cullTanY);
    _cullFar = view.FarClip();
    // Past the end of the fog objects have fully faded, so they need not be drawn. View depth is
    // never more than the distance from the camera, so this cut cannot come too early.
    if (_sky.fogEnd > _sky.fogStart) _cullFar = std::min(_cullFar, _sky.fogEnd);

    KeepRenderers(scene);
    for (const KeptRenderer& kept : _keptRenderers) {
        const Renderer& renderer = *kept.renderer;
        // The interface's model views draw their models themselves, into their rectangles.
        if (!renderer.IsActiveAndEnabled() || renderer.Object().Layer() == kInterfaceModelLayer) continue;
        // A kept shape that is about to be destroyed is replaced by a fresh lookup. If that finds
        // none, AddRenderer draws a plain box.
        const MeshShape* shape = kept.shape && !kept.shape->IsDestroyPending()
                                     ? kept.shape
                                     : renderer.Object().GetComponent<MeshShape>();
        AddRenderer(renderer, shape);
    }

    _paths.clear();
    scene.FindObjectsOfType(_paths);
    // SamePaths is asked only when a strip was kept, as its keys describe that strip. A change to
    // one path rebuilds the strip for all of them.
    if (!pathKept || !SamePaths()) {
        _path.clear();
        for (const PathSpline* path : _paths)
            AddPath(*path);
        KeepPaths();
    } else {
        _pathKept = true; // Clear() above let it go
    }

    _systems.clear();
    scene.FindObjectsOfType(_systems);
    for (const ParticleSystem* system : _systems)
        AddParticles(*system);

    _worldLabels.clear();
    scene.FindObjectsOfType(_worldLabels);
    for (const WorldLabel* label : _worldLabels)
        AddLabel(*label);
    // Far labels first, so near ones are drawn over them.
    std::sort(_labels.begin(), _labels.end(),
              [](const LabelDraw& a, const LabelDraw& b) { return a.depth > b.depth; });
}

// Compares the current splines, style and road colour with the copies KeepPaths made. The
// comparison is by bytes, so 0.0 and -0.0 count as different, which only costs a rebuild. The
// order of the splines matters too.
bool SceneDrawList::SamePaths() const {
    if (_paths.size() != _pathKeys.size()) return false;
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    if (!same(_style.pathWidth, _pathStyle.pathWidth) || !same(_style.pathColor, _pathStyle.pathColor) ||
        !same(_style.pathStep, _pathStyle.pathStep) || !same(_style.pathStripe, _pathStyle.pathStripe) ||
        !same(_style.pathLift, _pathStyle.pathLift) || _style.pathMaxSamples != _pathStyle.pathMaxSamples)
        return false;
    const glm::vec4 road = _road.value_or(_style.pathColor);
    if (!same(road, _pathRoad)) return false;
    std::size_t knot = 0;
    for (std::size_t i = 0; i < _paths.size(); ++i) {
        const PathKey& key = _pathKeys[i];
        const BezierPath& path = _paths[i]->Path();
        const std::vector<BezierKnot>& knots = path.Knots();
        // The knots of all splines lie end to end in _pathKnots, and knot is where this one's
        // begin: after splines of 4 and 3 knots, the third starts at 7. The bounds test must come
        // before memcmp reads there.
        if (key.spline != _paths[i] || key.knots != knots.size() || !same(key.origin, path.Origin()) ||
            knot + knots.size() > _pathKnots.size() ||
            (!knots.empty() &&
             std::memcmp(knots.data(), _pathKnots.data() + knot, knots.size() * sizeof(BezierKnot)) != 0))
            return false;
        knot += knots.size();
    }
    return true;
}

void SceneDrawList::KeepPaths() {
    _pathKeys.clear();
    _pathKnots.clear();
    for (const PathSpline* spline : _paths) {
        const BezierPath& path = spline->Path();
        _pathKeys.push_back({spline, path.Origin(), path.Knots().size()});
        _pathKnots.insert(_pathKnots.end(), path.Knots().begin(), path.Knots().end());
    }
    _pathStyle = _style;
    _pathRoad = _road.value_or(_style.pathColor);
    _pathKept = true;
}

void SceneDrawList::AddLabel(const WorldLabel& label) {
    if (label.Text().empty() || !(label.Color().a > 0.0f) || !(label.Size() > 0.0f)) return;
    const glm::vec3 world = label.Object().Position() + label.offset;
    const glm::vec3 screen = _view.WorldToScreenPoint(world);
    // Written as negated comparisons so that a NaN depth is rejected as well.
    if (!(screen.z > _view.NearClip()) || !(screen.z <= label.maxDistance)) return;
    const float reference = label.referenceDistance > 0.0f ? label.referenceDistance : 10.0f;
    // Sized like an object of the world, but never so small it cannot be read nor so large it
    // fills the screen.
    const float pixels =
        label.Size() * (static_cast<float>(_view.ScreenHeight()) / 960.0f) * reference / screen.z;
    // With Size 24, a 960 pixel high screen and a reference of 10, depth 20 gives 12 pixels and
    // depth 5 gives 48, while depth 2 gives 120, cut to 96. The inner max keeps the bounds in
    // order for sizes under 3.
    const float size = std::clamp(pixels, 12.0f, std::max(12.0f, 4.0f * label.Size()));
    // A label centred well off the screen cannot reach into it. Half a text is about 0.3 of its
    // height a character wide; the margin is twice that.
    const float width = static_cast<float>(_view.ScreenWidth());
    const float height = static_cast<float>(_view.ScreenHeight());
    const float across = size * 0.6f * static_cast<float>(label.Text().size());
    if (screen.x < -across || screen.x > width + across || screen.y < -size || screen.y > height + size)
        return;
    LabelDraw draw;
    draw.screen = glm::vec2(screen.x, screen.y);
    draw.depth = screen.z;
    // The text's height in world units at its distance, taken off the view depth it is tested at.
    const float focal = height / (2.0f * std::tan(glm::radians(_view.FieldOfView()) * 0.5f));
    // On a 960 pixel high screen with a 90 degree field, focal is 480, so a 48 pixel label at
    // depth 10 is 1 unit high and is tested at depth 9. The lower limit keeps the point in front
    // of the near plane.
    const float tested = std::max(screen.z - size * screen.z / focal, _view.NearClip() * 1.01f);
    const glm::vec4 clip = _projection * glm::vec4(0.0f, 0.0f, tested, 1.0f);
    draw.windowDepth = std::clamp(0.5f * clip.z / clip.w + 0.5f, 0.0f, 1.0f);
    draw.size = size;
    draw.color = label.Color();
    // Labels refer to their text by offset and length because pointers would break when the shared
    // string grows. It also lets Build sort the labels without touching the text.
    draw.textOffset = static_cast<std::uint32_t>(_labelText.size());
    draw.textLength = static_cast<std::uint32_t>(label.Text().size());
    _labelText.append(label.Text());
    _labels.push_back(draw);
}

bool SceneDrawList::Culled(const glm::mat4& model) const {
    if (!_culling) return false;
    // A bounding sphere of the unit mesh (every unit mesh fits in a sphere of radius 0.87 about
    // its centre), grown by the longest axis of the placement.
    // The square root of the longest squared axis: the same value as the longest of the lengths.
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    // Half the diagonal of a unit cube is 0.866, hence 0.87. A placement scaled by 2, 1 and 4 gets
    // a radius of 3.48.
    const float radius = 0.87f * scale;
    const glm::vec3 p = glm::vec3(_cullView * model[3]);
    if (p.z + radius < _view.NearClip() || p.z - radius > _cullFar) return true;
    // Distance outside each side plane of the view volume.
    if ((std::abs(p.x) - p.z * _cullTanX) * _cullSideX > radius) return true;
    if ((std::abs(p.y) - p.z * _cullTanY) * _cullSideY > radius) return true;
    return false;
}

// Culls against the camera stored by the last Build, unless _culling is off. The draw also takes
// the current _shine, so AddRenderer must set that first.
void SceneDrawList::Add(MeshKind kind, const glm::mat4& model, const glm::vec4& color,
                        const Texture* texture) {
    if (Culled(model)) return;
    (color.a < 0.999f ? _translucent : _opaque).push_back({kind, model, color, texture, _shine});
}

// The list holds raw pointers, so it depends on the type versions changing whenever a Renderer or
// MeshShape comes or goes. Enabled state and layer are not kept here; Build reads them each time.
void SceneDrawList::KeepRenderers(Scene& scene) {
    const std::uint64_t renderers = scene.TypeVersion<Renderer>();
    const std::uint64_t shapes = scene.TypeVersion<MeshShape>();
    if (&scene == _keptScene && renderers == _keptRendererVersion && shapes == _keptShapeVersion) return;
    _keptScene = &scene;
    _keptRendererVersion = renderers;
    _keptShapeVersion = shapes;
    _keptRenderers.clear();
    scene.ForEachOfType<Renderer>([this](const Renderer& renderer) {
        _keptRenderers.push_back({&renderer, renderer.Object().GetComponent<MeshShape>()});
    });
}

void SceneDrawList::AddRenderer(const Renderer& renderer, const MeshShape* shape) {
    const SceneObject& object = renderer.Object();
    const glm::vec4 color = RendererColor(renderer);
    if (!(color.a > 0.0f)) return;
    const glm::mat4& world = object.WorldMatrix();
    const Texture* texture = renderer.GetTexture(BaseMapId());
    _shine = renderer.GetFloat(SmoothnessId(), 0.0f); // carried by every draw added below
    if (!shape) {
        Add(MeshKind::Box, world, color, texture);
        return;
    }
    // The offset is applied in the object's own space, so it turns and scales with the object, and
    // size then scales about the shifted centre.
    const glm::mat4 placed = glm::translate(world, shape->center);
    const glm::vec3 size = shape->size;
    switch (shape->kind) {
    case MeshKind::Capsule: {
        // A cylinder between two half-sunk spheres; the diameter is the X size (Z scales it the
        // same way), the height the whole length including the caps.
        const float diameter = size.x;
        // A size of 1, 2, 1 gives a body of 1 with spheres centred at -0.5 and 0.5, reaching -1
        // and 1. If the height is below the diameter, the body is 0 and both spheres coincide.
        const float body = std::max(size.y - diameter, 0.0f);
        Add(MeshKind::Cylinder, glm::scale(placed, glm::vec3(size.x, body, size.z)), color, texture);
        for (float end : {-0.5f, 0.5f}) {
            const glm::mat4 cap = glm::translate(placed, glm::vec3(0.0f, end * body, 0.0f));
            Add(MeshKind::Sphere, glm::scale(cap, glm::vec3(size.x, diameter, size.z)), color, texture);
        }
        break;
    }
    case MeshKind::Plane:
        // The mesh is flat, so size.y has no visible effect; using 1 keeps a zero there from
        // making the matrix singular.
        Add(MeshKind::Plane, glm::scale(placed, glm::vec3(size.x, 1.0f, size.z)), color, texture);
        break;
    default:
        Add(shape->kind, glm::scale(placed, size), color, texture);
        break;
    }
}

void SceneDrawList::AddPath(const PathSpline& spline) {
    const BezierPath& path = spline.Path();
    const float length = path.Length();
    if (path.SegmentCount() == 0 || !(length > 0.0f) || !(_style.pathWidth > 0.0f)) return;
    const float step = std::max(_style.pathStep, 0.01f);
    // A length of 10.3 with a step of 0.5 gives 21 pieces, each slightly shorter than the step, so
    // the strip ends exactly at the path's end.
    const int samples =
        std::clamp(static_cast<int>(std::ceil(length / step)), 1, std::max(_style.pathMaxSamples, 1));
    const float half = 0.5f * _style.pathWidth;
    const glm::vec3 lift(0.0f, _style.pathLift, 0.0f);
    const glm::vec4 road = _road.value_or(_style.pathColor);
    const glm::vec4 dark = glm::vec4(glm::vec3(road) * 0.85f, road.a);

    glm::vec3 prevLeft(0.0f), prevRight(0.0f);
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const glm::vec3 point = path.GetPoint(t) + lift;
        const glm::vec3 forward = path.GetTangent(t);
        // Right is up x forward in this left-handed world (+X right, +Y up, +Z forward).
        glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
        // The cross product has no Y part, so the road stays level from side to side. It shrinks
        // to zero where the path runs straight up or down, and +X then stands in.
        const float sideways = glm::length(right);
        right = sideways > 1e-5f ? right / sideways : glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 left = point - right * half;
        const glm::vec3 rightEdge = point + right * half;
        if (i > 0) {
            // Measured at the middle of the piece, so one that ends on a stripe boundary falls
            // clearly to one side. With stripes of 2, a middle at 0.5 is plain and one at 2.5 is
            // dark.
            const float distance = length * (static_cast<float>(i) - 0.5f) / static_cast<float>(samples);
            const bool odd = _style.pathStripe > 0.0f &&
                             static_cast<long>(std::floor(distance / _style.pathStripe)) % 2 != 0;
            PushQuad(_path, prevLeft, prevRight, rightEdge, left, odd ? dark : road);
        }
        prevLeft = left;
        prevRight = rightEdge;
    }
}

// Builds quads along the camera's own right and up axes, so that particles face the view. size is
// the full side length, hence the halves.
void SceneDrawList::AddParticles(const ParticleSystem& system) {
    const glm::vec3 right = _view.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = _view.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    for (const Particle& particle : system.Particles()) {
        if (!(particle.remainingLifetime > 0.0f) || !(particle.color.a > 0.0f)) continue;
        const glm::vec3 centre = system.WorldPosition(particle);
        const glm::vec3 r = right * (0.5f * particle.size);
        const glm::vec3 u = up * (0.5f * particle.size);
        PushQuad(_particles, centre - r - u, centre + r - u, centre + r + u, centre - r + u, particle.color);
    }
}

void SceneDrawList::BuildModel(const SceneObject& root, float yaw, float pitch, float aspect) {
    _opaque.clear();
    _translucent.clear();
    _path.clear();
    _particles.clear();
    _labels.clear();
    _labelText.clear();
    // The stored culling values belong to the last Build's camera and mean nothing for this model,
    // so culling is off while its draws are added and goes back on afterwards.
    _culling = false;
    _pathKept = false;
    _renderers.clear();
    // The root's own pose is left out: the model turns about its own origin.
    const glm::mat4 toRoot = glm::inverse(root.LocalToWorld());
    // The lambda receives itself as an argument because it cannot name itself to recurse. Parents
    // are collected before their children.
    const auto collect = [&](const auto& self, const SceneObject& object) -> void {
        for (const auto& component : object.Components())
            if (auto* renderer = dynamic_cast<Renderer*>(component.get()); renderer && renderer->Enabled())
                _renderers.push_back(renderer);
        for (const SceneObject* child : object.Children())
            self(self, *child);
    };
    collect(collect, root);
    for (const Renderer* renderer : _renderers)
        AddRenderer(*renderer, renderer->Object().GetComponent<MeshShape>());
    _culling = true;
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 low(1e9f), high(-1e9f);
    for (MeshDraw& draw : _opaque) {
        // Read from the right: AddRenderer's world placement, then into the root's space, then the
        // turn about the root's origin.
        draw.model = turn * toRoot * draw.model;
        // The three bits of corner choose the sides: 5 is binary 101, so x and z are 0.5 and y is
        // -0.5.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                              (corner & 4) ? 0.5f : -0.5f);
            const glm::vec3 p = glm::vec3(draw.model * glm::vec4(c, 1.0f));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    for (MeshDraw& draw : _translucent)
        draw.model = turn * toRoot * draw.model;
    // With no opaque draws the bounds would still hold their inverted starting values, so they
    // collapse to the origin.
    if (_opaque.empty()) low = high = glm::vec3(0.0f);
    const glm::vec3 centre = (low + high) * 0.5f;
    const float radius = std::max(glm::length(high - low) * 0.5f, 1e-3f);
    constexpr float kFieldOfView = 30.0f;
    // The distance at which a sphere around the bounds just fits the view: a radius of 1 needs
    // 3.86, and twice that at an aspect of 0.5. The factor 0.9 then moves the camera a little
    // closer.
    const float fitHeight = radius / std::sin(glm::radians(kFieldOfView * 0.5f));
    const float fitWidth = fitHeight / std::max(std::min(aspect, 1.0f), 0.2f);
    const float distance = std::max(fitHeight, fitWidth) * 0.9f;
    const float p = glm::radians(pitch);
    // The world is left-handed with +Z forward: the camera stands in front of the model, looking back at it.
    const glm::vec3 eye = centre + glm::vec3(0.0f, std::sin(p), -std::cos(p)) * distance;
    const glm::mat4 view = glm::lookAtLH(eye, centre, glm::vec3(0.0f, 1.0f, 0.0f));
    // Near and far lie two radii either side of the centre, which leaves one radius to spare
    // around the measured bounds.
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(kFieldOfView), std::max(aspect, 1e-3f),
                              std::max(distance - radius * 2.0f, 0.01f), distance + radius * 2.0f);
    _modelViewProjection = projection * view;
}

} // namespace Engine
