#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <memory>
#include <vector>

namespace Engine {
class ParticleSystem;
class Template;
} // namespace Engine

namespace Morvane {

// An effect and a sound when anything passes through this object's trigger volume. The sounds
// take turns across every such player of the level: one shared position walks through the list,
// so triggers passed in a row play sound 0, 1, 0, ... with a list of two.
class OnTriggerParticleSoundPlayer : public Engine::Component {
public:
    // The position shared by every player of a scene, 0 at the start.
    struct Rotation : Engine::SceneService {
        explicit Rotation(Engine::Scene&) {}
        std::size_t index = 0;
    };

    // --- editor data
    void SetParticle(Engine::ParticleSystem* particle);
    void SetAudios(std::vector<std::shared_ptr<const Engine::Template>> audios) {
        _audios = std::move(audios);
    }

    void OnTriggerEnter(Engine::Collider& other) override;
    // What a body passing through does.
    void Trigger();

private:
    Engine::Ref<Engine::ParticleSystem> _particle;
    std::vector<std::shared_ptr<const Engine::Template>> _audios;
};

} // namespace Morvane
