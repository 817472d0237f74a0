#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "ui/TextLabel.h"

#include <array>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Morvane {

class Characters;
class DefaultAmmunition;
class FightingState;
class Health;
class Monster;
class Switchable;
class UI_SliderLabel;

// The interface displays of the fight follow the fighter the player controls: each one binds to
// the roster's current fighter and binds again whenever the player takes over another.
class RosterBoundDisplay : public Engine::Component {
public:
    // The roster; the single one of the scene when not set.
    void SetCharacters(Characters* characters) { _characters = characters; }
    Switchable* Bound() const { return _switchable.Get(); }

    virtual void Initialize(Switchable& switchable) = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    // Scene teardown may skip the disable: the roster's event must not keep this display.
    void OnDestroyed() override { RosterBoundDisplay::OnDisabled(); }

protected:
    Characters* Roster();
    Engine::Ref<Characters> _characters;
    Engine::Ref<Switchable> _switchable;
    bool _listening = false;
};

// The enemy's health bar on the interface during a fight.
class UI_Enemy : public RosterBoundDisplay {
public:
    void SetVisuals(Engine::SceneObject* visuals) { _visuals = visuals; }
    void SetImage(Engine::Image* image) { _image = image; }

    void Initialize(Switchable& switchable) override;
    void Begin(FightingState& fight);
    void End(FightingState& fight);
    void Show();
    void Hide();
    void Check(Health& health);
    bool Shown() const;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void StopFollowing();
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<FightingState> _fight;
    Engine::Ref<Health> _enemyHealth;
};

// The rider's own health bar: the fraction of 100 hit points left, through a slider label.
class UI_Health : public RosterBoundDisplay {
public:
    void SetLabel(UI_SliderLabel* label) { _label = label; }

    void Initialize(Switchable& switchable) override;
    void UpdateLabel(Health& health);

    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Engine::Ref<UI_SliderLabel> _label;
    Engine::Ref<Health> _health;
};

// The ammunition indicator: the endless look, or the special image with the shots left.
class UI_WeaponAmmo : public RosterBoundDisplay {
public:
    void SetImages(Engine::Graphic* infinity, Engine::Graphic* normal, Engine::Graphic* super) {
        _infinity = infinity;
        _default = normal;
        _super = super;
    }
    void SetText(TextLabel* text) { _text = text; }

    void Initialize(Switchable& switchable) override;
    void Check();

    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Graphic> _infinity, _default, _super;
    Engine::Ref<TextLabel> _text;
    Engine::Ref<DefaultAmmunition> _ammunition;
    int _shownCount = -1;
    std::array<char, 12> _buffer{};
};

// The two prompts of a tap battle: tap fast, and finish the monster off once it is nearly beaten.
class UI_TapBattle : public RosterBoundDisplay {
public:
    static constexpr float FINISH_AT = 0.25f;
    void SetPrompts(Engine::SceneObject* tapFast, Engine::SceneObject* finishHim) {
        _tapFast = tapFast;
        _finishHim = finishHim;
    }

    void Initialize(Switchable& switchable) override;
    void CheckBegin(Monster* monster);
    void CheckEnd(Monster* monster);
    void CheckHealth(Health& health);

    void OnEnabled() override;

private:
    Engine::Ref<Engine::SceneObject> _tapFast, _finishHim;
    Engine::Ref<FightingState> _fight;
    Engine::Ref<Health> _followed;
};

} // namespace Morvane
