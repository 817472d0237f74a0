#pragma once
#include "combat/Ammunition.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Template;
}

namespace Morvane {

class Bullet;

// The shot sound, chosen by the kind of bullet: one sound for default bullets, another for super
// bullets, none for any other kind. The sounds are pooled templates whose copies implement
// IPlayable.
class AmmunitionUsedSoundResponse : public Engine::Component {
public:
    void SetAmmunition(Ammunition* ammunition) { _ammunition = ammunition; }
    void SetDefault(const Engine::Template* sound) { _default = sound; }
    void SetSuper(const Engine::Template* sound) { _super = sound; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Play(const Bullet& bullet);

    Engine::Ref<Ammunition> _ammunition;
    const Engine::Template* _default = nullptr; // assets: live for the whole run
    const Engine::Template* _super = nullptr;
    Engine::Ref<Ammunition> _listened;
    Engine::Subscription _subscription;
};

} // namespace Morvane
