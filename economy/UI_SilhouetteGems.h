#pragma once
#include "flow/Poolable.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class GemAttraction;
class UI_Attractor;
class UI_UnlockableSilhouette;

// A pooled gem burst that flies into a silhouette: each gem caught raises the silhouette's fill by
// its share of `_percentage` (the gems given over the unlockable's price). For designers' screens:
// the burst and its attraction are a GemAttraction on the same object.
class UI_SilhouetteGems : public Poolable {
public:
    static constexpr float DEFAULT_WAIT = 0.5f;
    static constexpr float CATCH_DISTANCE = 0.85f;

    // --- editor data
    Engine::Ref<GemAttraction> _attraction;
    const Engine::Template* _audio = nullptr; // played once as the burst starts
    float _waitAmount = DEFAULT_WAIT;

    // Flies `distribution` gems' worth of the silhouette's unlockable price into it.
    void Play(UI_UnlockableSilhouette* silhouette, std::int32_t distribution);
    // Flies into `attractor`, with no silhouette to fill.
    void Play(UI_Attractor* attractor, float percentage);
    void Position(Engine::SceneObject* parent);
    void Stop();

    float Percentage() const { return _percentage; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Start();
    void Caught(int sharedAmong);

    Engine::Ref<UI_Attractor> _attractor;
    Engine::Ref<UI_UnlockableSilhouette> _silhouette;
    std::int32_t _distribution = 0;
    float _percentage = 0.0f;
};

} // namespace Morvane
