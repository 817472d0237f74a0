#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class UI_MonsterButtonManager;

// One button of the in-level monster bar: the kind of monster the player captured in this level.
// Pressing it rides a pooled instance of that kind's roster entry in the current rider's place; the
// pressed look marks the kind being ridden, and at most one button of the bar is pressed.
class UI_MonsterButton : public Engine::Component {
public:
    // --- editor data
    Engine::Ref<Engine::SceneObject> _pressed, _unpressed;
    Engine::Ref<UI_MonsterButtonManager> _manager;
    std::shared_ptr<const Engine::Template> _prefab; // the kind's roster entry (a Switchable)
    bool _startPressed = false;

    // The button is pressed.
    bool StartPressed = false;

    void Press();
    // Rides the kind (unless it is already pressed), then as Press.
    void PressAndChange();
    void Unpress();
    // How many times a press switched the rider (for the bar's owner and tests).
    int Changes() const { return _changes; }

    void OnCreated() override;

private:
    int _changes = 0;
};

// The bar's buttons by kind; each is hidden until the first capture of its kind.
class UI_MonsterButtonManager : public Engine::Component {
public:
    // --- editor data
    Engine::Ref<UI_MonsterButton> _bird, _shadow, _spider, _bee, _dragon; // _shadow: the golem's
    std::vector<Engine::Ref<UI_MonsterButton>> _buttons;                  // all of them, in bar order

    // Unpresses every shown button but `exception`.
    void Unpress(const UI_MonsterButton* exception);
    void UnlockShadow() { Unlock(_shadow.Get()); }
    void UnlockBird() { Unlock(_bird.Get()); }
    void UnlockSpider() { Unlock(_spider.Get()); }
    void UnlockBee() { Unlock(_bee.Get()); }
    void UnlockDragon() { Unlock(_dragon.Get()); }
    // Hides every button and unpresses it (a new level: nothing captured yet).
    void HideAll();
    bool AnyShown() const;

private:
    static void Unlock(UI_MonsterButton* button);
};

} // namespace Morvane
