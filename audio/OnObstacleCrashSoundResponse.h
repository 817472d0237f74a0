#pragma once
#include "platform/core/Component.h"

#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

// The crash of an obstacle, beside its DefaultObstacle: the first rider to enter the trigger
// volume plays the sound, as the first is the one that is hurt; later riders pass silently until
// the obstacle is placed again.
class OnObstacleCrashSoundResponse : public Engine::Component {
public:
    void SetAudio(std::shared_ptr<const Engine::Template> audio) { _audio = std::move(audio); }

    void OnEnabled() override { _crashed = false; }
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    std::shared_ptr<const Engine::Template> _audio;
    bool _crashed = false;
};

} // namespace Morvane
