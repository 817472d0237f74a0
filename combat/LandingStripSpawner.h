#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class BossEjectLine;

// Places the level catalogue's landing strip in the level instance before its first tick, at the
// spawn point, and keeps the strip's BossEjectLine for the boss phase.
class LandingStripSpawner : public Engine::Component {
public:
    // --- editor data: where the strip goes; this object when not set.
    Engine::Ref<Engine::SceneObject> SpawnPoisition;
    // The strip template; the level catalogue's LandingStripPrefab when not set.
    std::shared_ptr<const Engine::Template> landingStripPrefab;

    Engine::SceneObject* LandingStrip() const { return _landingStrip.Get(); }
    Morvane::BossEjectLine* BossEjectLine() const { return _bossEjectLine.Get(); }

    // Instantiates the strip (once); OnStart calls it.
    void Spawn();

    void OnStart() override;

private:
    Engine::Ref<Engine::SceneObject> _landingStrip;
    Engine::Ref<Morvane::BossEjectLine> _bossEjectLine;
};

} // namespace Morvane
