#pragma once
#include "combat/AnimationSettings.h"
#include "combat/DamagedResponse.h"
#include "platform/core/Routine.h"
#include "platform/render/MaterialOverrides.h"

#include <glm/vec4.hpp>
#include <memory>

namespace Morvane {

// Flashes a fighter's material on every hit: from a bright colour back to the material's own,
// through a per-renderer override (the shared material is never changed). With `_intensity` the
// flash is an emission of average brightness 10, else a change of the base colour.
class DamagedMaterialResponse : public DamagedResponse {
public:
    static int PROPERTY_COLOR_ID();
    static int PROPERTY_EMISSION_ID();

    // --- editor data
    void SetRenderer(Engine::Renderer* renderer);
    void SetIntensity(bool intensity) { _intensity = intensity; }
    void SetSettings(std::shared_ptr<const ColorAnimationSettings> settings) {
        _settings = std::move(settings);
    }

    // The base colour of the renderer's shared material when the response was created.
    const glm::vec4& StartingColor() const { return _startingColor; }
    bool Flashing() const { return _flashing; }

    // Stops a running flash, then animates from `from` to `to` over `duration` seconds along
    // `curve`, starting this frame.
    void Begin(const glm::vec4& from, const glm::vec4& to, float duration, const AnimationCurve& curve);
    void Begin(const ColorAnimationSettings& settings);
    void TryStop();
    // Writes the colour into the override (emission or base colour) and hands it to the renderer.
    void Apply(const glm::vec4& color);

    void OnCreated() override;

protected:
    void OnDamaged(Damageable& damageable) override;

private:
    static constexpr std::size_t kFlashValues = 2;
    void ReserveFlash();
    Engine::Routine Flash(glm::vec4 from, glm::vec4 to, float duration);

    Engine::Ref<Engine::Renderer> _renderer;
    bool _intensity = true;
    std::shared_ptr<const ColorAnimationSettings> _settings;
    glm::vec4 _startingColor{1.0f};
    Engine::MaterialPropertyBlock _block;
    AnimationCurve _curve;
    Engine::RoutineId _flash;
    bool _flashing = false;
};

} // namespace Morvane
