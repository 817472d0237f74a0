#pragma once
#include "meta/UnlockableTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/UI_Sequencer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Game::Meta {
class MetaAssets;
}

namespace Morvane {

class BuiltScreen;
class Unlockable;
class UI_Tab;
class UI_Tabs;
class UI_ToggleButton;
class UI_Unlockable;

// The unlockables panel, a step of a result screen: hand-placed unlockable cards on rarity tabs.
// Its turn ends once every tab has animated its cards.
class UI_Unlockables : public Engine::Component, public ISequencable {
public:
    Engine::Ref<UI_Tabs> _tabs;
    Engine::Ref<Engine::SceneObject> _visuals;

    void Initialize(std::function<void()> onCompleted) override;
    void Begin() override;
    void Hide() override;

    // Makes the panel of a screen's elements, named from `prefix`: "<prefix>Unlockables" holds the
    // tabs "<prefix>Tab<Rarity>" (Legendary, Common), each with its "<tab>Button" toggle and its
    // page "<prefix>Page<Rarity>"; the cards on a page are "<prefix>Card_<asset>" with "<card>Locked",
    // "<card>Unlocked", "<card>Slider" ("<card>Fill", "<card>Text", "<card>Video" with
    // "<card>VideoIcon") and "<card>Bottom" ("<card>Ride" with "<card>RideText", "<card>RideBadge").
    // None when the screen has no panel; what is missing or names no unlockable goes to `faults`.
    static UI_Unlockables* Build(BuiltScreen& screen, std::string_view prefix,
                                 const Game::Meta::MetaAssets* catalogue, std::vector<std::string>& faults);
};

// The rarity tabs of the panel. Begin prepares every tab, opens the first one in the order that
// has a card to animate (Common when none has), then runs the tabs' routines in that order,
// switching to each tab that has something to show; the tabs take presses only afterwards.
class UI_Tabs : public Engine::Component {
public:
    static constexpr std::array<RarityType, 2> ORDER{RarityType::Legendary, RarityType::Common};

    void Initialize(std::function<void()> onCompleted);
    void Interactable(bool interactable);
    void Begin();
    void Prepare();
    void TryStop();
    void End();
    void Set(UI_Tab* tab);
    void Set(RarityType rarity);
    void Set(const Unlockable& unlockable);
    UI_Tab* Get(RarityType rarity) const;
    void SetRandom();
    void CheckAndSwitchToFirst();

    const std::vector<UI_Tab*>& Tabs() const { return _tabs; }
    bool Running() const { return static_cast<bool>(_routine); }
    bool HasSomethingToAnimate(RarityType rarity) const { return _dictionary[Index(rarity)]; }

private:
    static std::size_t Index(RarityType rarity) { return static_cast<std::size_t>(rarity); }
    Engine::Routine Co_Begin();

    std::vector<UI_Tab*> _tabs;
    std::array<RarityType, 2> _order = ORDER;
    std::function<void()> _onCompleted;
    Engine::RoutineId _routine;
    std::array<bool, 3> _dictionary{};
};

// One rarity tab: its toggle button opens it, and it holds the cards of that rarity.
class UI_Tab : public Engine::Component {
public:
    Engine::Ref<UI_ToggleButton> _button;
    Engine::Ref<Engine::SceneObject> _visuals;
    RarityType _type = RarityType::Common;

    RarityType Rarity() const { return _type; }
    bool Active() const { return _active; }
    const std::vector<UI_Unlockable*>& Unlockables() const { return _unlockables; }

    void Initialize(UI_Tabs* tabs);
    bool Prepare();
    Engine::Routine Co_Begin();
    void Interactable(bool interactable);
    void Activate();
    void InnerActivate();
    void Deactivate();
    void Show();
    void Hide();
    void Pressed();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<UI_Unlockable*> _unlockables;
    Engine::Ref<UI_Tabs> _tabs;
    Engine::Ref<UI_ToggleButton> _subscribed;
    Engine::Subscription _pressed;
    bool _active = false;
    bool _enabled = false;
};

} // namespace Morvane
