#include "data/catalogue/LandingStripTemplateBuilder.h"

#include "combat/BossEjectLine.h"
#include "combat/LandingStripSegment.h"
#include "data/models/AssetVisuals.h"
#include "level/WorldTextLabel.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialOverrides.h"

#include <string>
#include <vector>

namespace Morvane {

std::shared_ptr<const Engine::Template> LandingStripTemplateBuilder::Make(const LandingStripData& data) {
    return std::make_shared<const Engine::Template>("LandingStrip",
                                                    [data](Engine::SceneObject& root) { Build(root, data); });
}

void LandingStripTemplateBuilder::Build(Engine::SceneObject& root, const LandingStripData& data) {
    Engine::Scene& scene = root.GetScene();
    // One white material for every tile: the strip tints each through its own override.
    static const std::shared_ptr<Engine::Material> tile = AssetVisuals::Tint("LandingStrip", glm::vec4(1.0f));
    const float length = data.segmentLength * static_cast<float>(data.segments);
    auto& line = root.AddComponent<BossEjectLine>();
    line.rainbow = data.rainbow;
    line.launchHeight = data.launchHeight;
    line.ejectSpeed = data.ejectSpeed;
    line.forwardForceRange = data.forwardForce;
    line.upForceRange = data.upForce;
    line.launchStart = scene.CreateObject("LaunchStart", &root);
    std::vector<LandingStripSegment*> segments;
    for (int i = 0; i < data.segments; ++i) {
        Engine::SceneObject& object = scene.CreateObject("Segment " + std::to_string(i + 1), &root);
        object.SetLocalPosition(glm::vec3(0.0f, 0.0f, data.segmentLength * (static_cast<float>(i) + 0.5f)));
        object.AddComponent<Engine::Collider>(
            Engine::ColliderShape::Box(glm::vec3(data.width, 1.0f, data.segmentLength)), true);
        auto& segment = object.AddComponent<LandingStripSegment>();
        segment.showMultiplier = data.showMultiplier;
        // Near to far: the strip numbers its segments in this order, x1 first.
        segment.multiplier = i + 1;
        segment.dustPosition = object;
        // The tile the rainbow tints, a thin slab under the trigger box.
        Engine::SceneObject& visual = scene.CreateObject("Tile", &object);
        visual.SetLocalScale(glm::vec3(data.width, 0.2f, data.segmentLength * 0.95f));
        AssetVisuals::AddRenderer(visual, tile, Engine::MeshKind::Box);
        segment.SetMaterials({visual.GetComponent<Engine::Renderer>()});
        // The segment's multiplier ("x2"), standing a little above its tile.
        segment.SetMultiplierText(&WorldTextLabel::AddTo(object, "Multiplier", {0.0f, 0.4f, 0.0f}, 56.0f));
        segments.push_back(&segment);
    }
    line.SetSegments(std::move(segments));
    // A solid floor just under the tiles, inside the segments' volumes, so the thrown boss comes to
    // rest on the strip (touching the segment it lands on) rather than falling through the world.
    Engine::SceneObject& floor = scene.CreateObject("Floor", &root);
    floor.SetLocalPosition(glm::vec3(0.0f, -1.3f, length * 0.5f));
    floor.AddComponent<Engine::Collider>(Engine::ColliderShape::Box(glm::vec3(data.width, 2.0f, length)));
    Engine::SceneObject& end = scene.CreateObject("LaunchEnd", &root);
    end.SetLocalPosition(glm::vec3(0.0f, 0.0f, length));
    line.launchEnd = end;
}

} // namespace Morvane
