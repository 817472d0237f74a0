#pragma once
#include "flow/PreferencesPersistence.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <memory>

namespace Morvane {

// The game's one mute switch, kept in the stored settings under "Volume_Muted" (default: sound
// on) and read on first use. Setting it stores and saves the new value, mutes or unmutes the
// scene's mixer, then tells every listener (each sound's AudioVolume mutes its source).
class Volume : public Engine::SceneService {
public:
    static constexpr const char* KEY = "Volume_Muted";

    explicit Volume(Engine::Scene& scene) : _scene(scene) {}
    static Volume& Of(Engine::Scene& scene) { return scene.Service<Volume>(); }

    bool Muted();
    void SetMuted(bool muted);
    Engine::Event<bool>& OnUpdated() { return _onUpdated; }

private:
    void Load();

    Engine::Scene& _scene;
    std::unique_ptr<PreferencesBoolPersistence> _persistence;
    bool _muted = false;
    Engine::Event<bool> _onUpdated;
};

} // namespace Morvane
