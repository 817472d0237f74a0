#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace Engine {
class SceneObject;
}

namespace Morvane {

class TextLabel;
class UI_Button;
class UI_Unlockables;

// The level-complete screen: "LEVEL n Completed" pops in, the unlockables panel when there is one
// animates its cards, then the way on: the chest room's
// button when more than two keys are held (the sequence stops there), else the next button.
class UI_Report : public Engine::Component {
public:
    static constexpr float STEP_SECONDS = 0.35f; // each step's pop before the next begins
    static constexpr int KEYS_FOR_CHEST = 3;

    void SetParts(TextLabel* label, UI_Button* chest, UI_Button* next);
    // The unlockables panel, a step between the label and the way on (optional).
    void SetUnlockables(UI_Unlockables* panel);
    UI_Unlockables* Unlockables() const { return _unlockables.Get(); }
    UI_Button* ChestButton() const { return _chest.Get(); }
    UI_Button* NextButton() const { return _next.Get(); }

    // Every step hidden, then one after another.
    void Show();

private:
    Engine::Routine Sequence();
    void SetShown(Engine::SceneObject* object, bool shown);

    Engine::Ref<TextLabel> _label;
    Engine::Ref<UI_Button> _chest, _next;
    Engine::Ref<UI_Unlockables> _unlockables;
    bool _unlockablesDone = false;
    Engine::RoutineId _routine;
};

} // namespace Morvane
