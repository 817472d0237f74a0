#pragma once
#include "flow/IPlayable.h"
#include "flow/Poolable.h"
#include "platform/core/Handle.h"

namespace Engine {
class AudioSource;
}

namespace Morvane {

class AudioPlay;
class AudioStop;

// One sound of the game, made from a pooled template: Play and Stop go to its strategies, so the
// code that plays it never touches the source. A sound effect may hand itself back to its pool
// once its source has fallen silent, so the pool holds only as many copies as sounds overlap;
// a kept sound (the music) does not.
class Audio : public Poolable, public IPlayable {
public:
    // --- editor data: the strategies and the source, found on the object when created unless set
    void SetPlay(AudioPlay* play);
    void SetStop(AudioStop* stop);
    void SetSource(Engine::AudioSource* source);
    void SetReturnWhenDone(bool returnWhenDone) { _returnWhenDone = returnWhenDone; }

    void Play() override;
    void Stop();

    void OnCreated() override;
    void OnDisabled() override { _played = false; }
    void OnLateUpdate() override;

private:
    Engine::Ref<AudioPlay> _play;
    Engine::Ref<AudioStop> _stop;
    Engine::Ref<Engine::AudioSource> _source;
    bool _returnWhenDone = false;
    bool _played = false;
};

} // namespace Morvane
