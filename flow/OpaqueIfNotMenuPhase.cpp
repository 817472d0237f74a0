/*
 * Decides at game start, from the stored phase index, whether covering graphics are forced opaque.
 * The flag and the subscription are static, so all instances share them. The first TapToBeginPhase
 * announced clears the flag and ends the listening.
 */
#include "flow/OpaqueIfNotMenuPhase.h"

#include "flow/LevelSequence.h"
#include "flow/TapToBeginPhase.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Graphic.h"

namespace Morvane {

void OpaqueIfNotMenuPhase::InitializeAtGameStart(Engine::SettingsStore& settings) {
    _shouldBeOpaque = settings.GetInt(LevelSequence::PHASE_INDEX_NAME, 0) != 0;
    // A second call (a new game in the same process) starts over with one subscription.
    LevelSequence::PhaseChanged().Remove(_subscription);
    _subscription = LevelSequence::PhaseChanged().Add(&OpaqueIfNotMenuPhase::OnPhaseChanged);
}

void OpaqueIfNotMenuPhase::OnPhaseChanged(Phase* phase) {
    // A null phase also fails the cast, so an announcement without a phase changes nothing.
    if (!dynamic_cast<TapToBeginPhase*>(phase)) return;
    _shouldBeOpaque = false;
    LevelSequence::PhaseChanged().Remove(_subscription);
}

void OpaqueIfNotMenuPhase::SetGraphic(Engine::Graphic* graphic) {
    graphics = graphic;
}

void OpaqueIfNotMenuPhase::OnCreated() {
    // Saved before ApplyOpacity changes the alpha, otherwise OnDisabled would restore the opaque
    // colour.
    if (const Engine::Graphic* graphic = graphics.Get()) _defaultColor = graphic->Color();
    ApplyOpacity();
}

void OpaqueIfNotMenuPhase::OnEnabled() {
    ApplyOpacity();
}

void OpaqueIfNotMenuPhase::OnDisabled() {
    if (Engine::Graphic* graphic = graphics.Get()) graphic->SetColor(_defaultColor);
}

void OpaqueIfNotMenuPhase::ApplyOpacity() {
    Engine::Graphic* graphic = graphics.Get();
    // A cleared flag recolours nothing: a graphic already made opaque stays so until OnDisabled.
    if (!_shouldBeOpaque || !graphic) return;
    glm::vec4 color = graphic->Color();
    color.a = 1.0f;
    graphic->SetColor(color);
}

} // namespace Morvane
