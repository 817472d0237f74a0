#pragma once
#include "level/assets/CatalogueData.h"

#include <memory>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

// Makes the landing-strip template from the catalogue: "LaunchStart" at the near end, the
// segments "Segment 1" .. "Segment N" one after another along +Z, "LaunchEnd" at the far end. The
// strip's behaviours (BossEjectLine, LandingStripSegment) join the tree as they are built.
class LandingStripTemplateBuilder {
public:
    static std::shared_ptr<const Engine::Template> Make(const LandingStripData& data);
    static void Build(Engine::SceneObject& root, const LandingStripData& data);
};

} // namespace Morvane
