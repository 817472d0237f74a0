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

    // A level build returns every pooled object, the music's copy too: Play takes a copy again
    // when its copy went back to the pool, so the music is not silenced for good by a new level.
    void Play();
    void Stop();
    Audio* Instance() const { return _audio.Get(); }
    // The copy is out of its pool and its source sounds (a fade-out still counts).
    bool Sounding() const;

    void OnCreated() override;

private:
    std::shared_ptr<const Engine::Template> _prefab;
    bool _playOnAwake = true;
    Engine::Ref<Audio> _audio;
};

} // namespace Morvane
