#pragma once
#include "economy/UI_Attractor.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>

namespace Engine {
class SceneObject;
class UiCanvas;
struct VectorSprite;
} // namespace Engine

namespace Morvane {

// A burst of gems on the interface: from its element's centre the particles fly out, slow down
// and fade, or, while an attractor pulls them, turn and fly into it. Each particle is a pooled
// image over `parent` (the screen's root, so they fly over everything on it), made the first time
// it is needed: a warm effect allocates nothing. Positions are canvas units.
class UI_GemParticles : public Engine::Component {
public:
    static constexpr int MAX_PARTICLES = 24;
    // Interface distances against world ones: the catch radii of the bursts are given in units.
    static constexpr float CANVAS_UNITS_PER_UNIT = 100.0f;

    struct Particle {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float remainingLifetime = 0.0f; // seconds; set to 0 or below to remove it at the next step
        float startLifetime = 0.0f;
        float size = 0.0f;
    };

    // --- editor data
    // `canvas`: laid out before a burst starts, so an element shown this very frame bursts from
    // where it now stands.
    void SetLook(Engine::SceneObject* parent, std::shared_ptr<const Engine::VectorSprite> sprite,
                 Engine::UiCanvas* canvas = nullptr);
    int _count = 14;
    float _speedMin = 700.0f, _speedMax = 1400.0f; // canvas units a second
    float _lifetimeMin = 1.1f, _lifetimeMax = 1.5f;
    float _sizeMin = 54.0f, _sizeMax = 78.0f;
    float _drag = 4.0f; // speed kept after a second: about e^-drag
    std::uint32_t _seed = 41;

    // Emits `_count` particles at once (live ones are kept, the pool caps the total).
    void Play();
    // Removes every live particle.
    void Clear();
    std::span<Particle> Particles() { return {_particles.data(), static_cast<std::size_t>(_alive)}; }
    int ParticleCount() const { return _alive; }
    bool IsAlive() const { return _alive > 0; }
    // While pulled, particles neither age nor fade: each reaches the attractor.
    void AddInfluence(const UI_Attractor& attractor);
    void RemoveAllInfluences();
    bool Influenced() const { return static_cast<bool>(_attractor); }

    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    void Step(float dt);
    void Show();
    Engine::SceneObject* Image(int index);

    Engine::Ref<Engine::SceneObject> _parent;
    Engine::Ref<Engine::UiCanvas> _canvas;
    std::shared_ptr<const Engine::VectorSprite> _sprite;
    Engine::Ref<UI_Attractor> _attractor;
    std::array<Particle, MAX_PARTICLES> _particles{};
    std::array<Engine::Ref<Engine::SceneObject>, MAX_PARTICLES> _images{};
    int _alive = 0;
    int _shown = 0; // images active
    Engine::Random _random;
    bool _seeded = false;
};

} // namespace Morvane
