#pragma once
#include "combat/DamagedResponse.h"

#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

// Plays a pooled copy of a sound on every hit, when a sound is set.
class DamagedSoundResponse : public DamagedResponse {
public:
    void SetDamaged(std::shared_ptr<const Engine::Template> sound) { _damaged = std::move(sound); }

protected:
    void OnDamaged(Damageable& damageable) override;

private:
    std::shared_ptr<const Engine::Template> _damaged;
};

} // namespace Morvane
