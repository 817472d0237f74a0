#pragma once
#include "combat/OnDeathResponse.h"

#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

// Plays a pooled copy of a sound when the fighter dies.
class OnDeathSoundResponse : public OnDeathResponse {
public:
    void SetSound(std::shared_ptr<const Engine::Template> sound) { _sound = std::move(sound); }

protected:
    void OnDeath() override;

private:
    std::shared_ptr<const Engine::Template> _sound;
};

} // namespace Morvane
