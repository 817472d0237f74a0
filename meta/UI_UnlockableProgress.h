#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <array>
#include <memory>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class TextLabel;
class Unlockable;
class UI_Button;
class UI_SliderLabel;
class UI_Tab;
class UI_ToggleButton;
class UI_UnlockableAd;
class UI_UnlockableUnlocked;

// What the unlocked state of a card shows under the creature. Each widget's Prepare decides
// whether it is the state's current one; the arguments are kept for callers that pass them.
class UI_UnlockableProgress : public Engine::Component {
public:
    virtual void Initialize(std::shared_ptr<Unlockable> unlockable, UI_UnlockableUnlocked* unlocked,
                            UI_Tab* tab);
    virtual Engine::Routine Co_Begin() = 0;
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual bool Prepare(bool wasRiding, bool ignoreAnimation) = 0;

protected:
    std::shared_ptr<Unlockable> _unlockable;
    Engine::Ref<UI_UnlockableUnlocked> _unlocked;
    Engine::Ref<UI_Tab> _tab;
};

// The progress bar before any video: "30/100" and a slider against the price; a full bar that is
// not unlocked yet offers a rewarded video that grants the creature.
class UI_SliderUnlockableProgress : public UI_UnlockableProgress {
public:
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<UI_SliderLabel> _label;
    Engine::Ref<TextLabel> _text;
    Engine::Ref<UI_Button> _button;
    Engine::Ref<Engine::SceneObject> _image;
    Engine::Ref<UI_UnlockableAd> _unlockableAd;

    void Initialize(std::shared_ptr<Unlockable> unlockable, UI_UnlockableUnlocked* unlocked,
                    UI_Tab* tab) override;
    Engine::Routine Co_Begin() override;
    void Begin() override;
    void End() override;
    bool Prepare(bool wasRiding, bool ignoreAnimation) override;
    void SetText(int first, int second);
    void TryShowAd();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription _pressed;
    Engine::Ref<UI_Button> _subscribedButton;
    std::array<char, 24> _textBuffer{};
    bool _enabled = false;
};

// The riding toggle once a video granted the creature: "Riding" with its badge while ridden,
// "Select" otherwise; a press rides or unrides it.
class UI_BottomUnlockableProgress : public UI_UnlockableProgress {
public:
    static constexpr const char* RIDING_TEXT = "Riding";
    static constexpr const char* SELECT_TEXT = "Select";

    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<TextLabel> _text;
    Engine::Ref<Engine::SceneObject> _image;
    Engine::Ref<UI_ToggleButton> _toggle;

    void Initialize(std::shared_ptr<Unlockable> unlockable, UI_UnlockableUnlocked* unlocked,
                    UI_Tab* tab) override;
    Engine::Routine Co_Begin() override;
    void Begin() override;
    void End() override;
    bool Prepare(bool wasRiding, bool ignoreAnimation) override;
    void EnableRiding();
    void DisableRiding();
    void CheckRiding();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { Unlisten(); }

private:
    void Listen();
    void Unlisten();
    void ApplyRiding();

    Engine::Subscription _pressed, _riding, _stopRiding;
    Engine::Ref<UI_ToggleButton> _subscribedToggle;
    std::shared_ptr<Unlockable> _listened;
    bool _enabled = false;
};

} // namespace Morvane
