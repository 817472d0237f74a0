#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

class Audio;

// The background music: takes its sound from the pool when created and keeps it, playing it at
// once when asked to.
class Music : public Engine::Component {
public:
    // --- editor data
    void SetPrefab(std::shared_ptr<const Engine::Template> prefab) { _prefab = std::move(prefab); }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    void Play();
    void Stop();
    Audio* Instance() const { return _audio.Get(); }

    void OnCreated() override;

private:
    std::shared_ptr<const Engine::Template> _prefab;
    bool _playOnAwake = true;
    Engine::Ref<Audio> _audio;
};

} // namespace Morvane
