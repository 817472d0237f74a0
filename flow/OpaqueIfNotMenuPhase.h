#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec4.hpp>

namespace Engine {
class Graphic;
class SettingsStore;
} // namespace Engine

namespace Morvane {

class Phase;

// Keeps a covering graphic fully opaque after a start that resumes a level in progress, until the
// first start screen of the run; then it keeps its own colour.
class OpaqueIfNotMenuPhase : public Engine::Component {
public:
    // Once per game start, before the scene's components are created: the composition root calls
    // it with the stored settings the scene will use.
    static void InitializeAtGameStart(Engine::SettingsStore& settings);
    static bool ShouldBeOpaque() { return _shouldBeOpaque; }

    void SetGraphic(Engine::Graphic* graphic);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static void OnPhaseChanged(Phase* phase);
    void ApplyOpacity();

    static inline bool _shouldBeOpaque = false;
    static inline Engine::Subscription _subscription;

    Engine::Ref<Engine::Graphic> graphics;
    glm::vec4 _defaultColor{1.0f};
};

} // namespace Morvane
