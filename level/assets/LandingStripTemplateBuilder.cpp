/*
 * Builds the node tree of a landing strip from its catalogue data. Make wraps Build in a template
 * whose callback holds its own copy of the data, so the caller's record need not outlive the call.
 */
#include "level/assets/LandingStripTemplateBuilder.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

#include <string>

namespace Morvane {

std::shared_ptr<const Engine::Template> LandingStripTemplateBuilder::Make(const LandingStripData& data) {
    return std::make_shared<const Engine::Template>("LandingStrip",
                                                    [data](Engine::SceneObject& root) { Build(root, data); });
}

void LandingStripTemplateBuilder::Build(Engine::SceneObject& root, const LandingStripData& data) {
    Engine::Scene& scene = root.GetScene();
    const float length = data.segmentLength * static_cast<float>(data.segments);
    scene.CreateObject("LaunchStart", &root);
    for (int i = 0; i < data.segments; ++i) {
        Engine::SceneObject& segment = scene.CreateObject("Segment " + std::to_string(i + 1), &root);
        // Segments are placed by their centres, hence the half: with segmentLength 10 and 3
        // segments the centres are at z 5, 15 and 25, and LaunchEnd lands at 30.
        segment.SetLocalPosition(glm::vec3(0.0f, 0.0f, data.segmentLength * (static_cast<float>(i) + 0.5f)));
        segment.SetLocalScale(glm::vec3(data.width, 1.0f, data.segmentLength));
    }
    scene.CreateObject("LaunchEnd", &root).SetLocalPosition(glm::vec3(0.0f, 0.0f, length));
}

} // namespace Morvane
