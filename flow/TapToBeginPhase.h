#pragma once
#include "flow/Phase.h"

#include <glm/vec2.hpp>

namespace Morvane {

class TouchInput;
class UI_Phase;
class UI_Button;
class UI_BonusLevelOffer;

// The start screen of a level (or the bonus-level offer). The ride begins with a drag of at least
// `_requiredDistance` pixels, not with a tap, and never with a press on the begin button itself.
class TapToBeginPhase : public Phase {
public:
    void SetTouchInput(TouchInput* touch);
    void SetPhaseUI(UI_Phase* ui);
    void SetButton(UI_Button* button);
    void SetBonusLevelOffer(UI_BonusLevelOffer* offer);
    void SetRequiredDistance(float pixels) { _requiredDistance = pixels; }

    void GoToMainPhase();
    // The bonus-level offer is over: entered (play it) or skipped (next level).
    void OnBonusLevelOver(bool enter);

    glm::vec2 StartPosition() const { return _startPosition; }

protected:
    void CallBegin() override;
    void OnTick() override;
    void OnEnded() override;

private:
    Engine::Ref<TouchInput> _touchInput;
    Engine::Ref<UI_Phase> _phaseUI;
    Engine::Ref<UI_Button> _button;
    Engine::Ref<UI_BonusLevelOffer> bonusLevelOffer;
    float _requiredDistance = 10.0f;
    glm::vec2 _startPosition{0.0f};
    // The start is taken again on the next frame that listens to the finger.
    bool _startPending = true;
};

} // namespace Morvane
