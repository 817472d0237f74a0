#pragma once
#include "data/catalogue/CatalogueData.h"

#include <memory>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

// Makes the landing-strip template from the catalogue: a BossEjectLine at the root with the
// launch values and the rainbow, "LaunchStart" at the near end, the segments "Segment 1" ..
// "Segment N" one after another along +Z (each a LandingStripSegment with a trigger box, x1 nearest),
// "LaunchEnd" at the far end. The shared multiplier value, the labels, renderers and dust effect
// are wired by the scene that uses the strip.
class LandingStripTemplateBuilder {
public:
    static std::shared_ptr<const Engine::Template> Make(const LandingStripData& data);
    static void Build(Engine::SceneObject& root, const LandingStripData& data);
};

} // namespace Morvane
