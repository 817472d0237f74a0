#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/UI_OLD_Button.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Graphic;
} // namespace Engine

namespace Morvane {

class ITextLabel;
class RectTransformScalePopup;
class UI_Button;
class LevelManager;

// A step of a result screen: told how to hand over, then begun, and hidden.
class ISequencable {
public:
    virtual ~ISequencable() = default;
    virtual void Initialize(std::function<void()> onCompleted) = 0;
    virtual void Begin() = 0;
    virtual void Hide() = 0;
};

// Reveals a result screen's steps one after another in hierarchy order (every ISequencable among
// its children, inactive ones included): Begin hides them all and begins the first; a step that
// ends its turn begins the next.
class UI_Sequencer : public Engine::Component {
public:
    void Initialize();
    void Begin();
    void Next();
    int Index() const { return _index; }
    std::size_t StepCount() const { return _steps.size(); }
    void OnCreated() override { Initialize(); }

private:
    std::vector<ISequencable*> _steps; // components of this sequencer's children
    int _index = 0;
    bool _initialized = false;
};

// The common step: shows its visuals and pops them in.
class UI_SequenceStep : public Engine::Component, public ISequencable {
public:
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<RectTransformScalePopup> _scalePopup;
    Vector3AnimationSettings _popSettings;

    void Initialize(std::function<void()> onCompleted) override { _onCompleted = std::move(onCompleted); }
    void Begin() override;
    void Hide() override;

protected:
    // Whether the step's turn ends when its popup completes.
    virtual bool EndsWithPopup() const { return false; }
    void Done() {
        if (_onCompleted) _onCompleted();
    }
    std::function<void()> _onCompleted;
};

// "LEVEL " + the level's number + " Completed", popping in; its turn ends with the pop.
class UI_LevelCompletedLabel : public UI_SequenceStep {
public:
    Engine::Ref<ITextLabel> _text;
    void SetText(ITextLabel* text);
    void UpdateText();
    void Begin() override;
    static std::string TextFor(int levelNumber);

protected:
    bool EndsWithPopup() const override { return true; }
};

// The same label on the progress screen.
class UI_LevelProgressLabel : public UI_LevelCompletedLabel {};

// The next button of the report: pressed, the next level begins. Its colours say whether a
// creature of the collection is being ridden.
class UI_NextButton : public UI_SequenceStep {
public:
    Engine::Ref<UI_Button> _button;
    Engine::Ref<Engine::Graphic> _foregroundImage, _contourImage;
    Engine::Ref<ITextLabel> _text;
    glm::vec4 _ridingForeground{1.0f, 0.8f, 0.2f, 1.0f}, _ridingContour{0.6f, 0.35f, 0.0f, 1.0f};
    glm::vec4 _normalForeground{0.3f, 0.8f, 0.35f, 1.0f}, _normalContour{0.1f, 0.4f, 0.15f, 1.0f};
    // What a press does (the report's Next by default).
    std::function<void()> onNext;

    void SetRiding(bool riding);
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;

private:
    Engine::Subscription _pressed, _ride, _stopRiding;
};

// The defeat screen's restart: released, the level begins again.
class UI_RestartButton : public UI_OLD_Button, public ISequencable {
public:
    Engine::Ref<Engine::SceneObject> _visuals;
    Engine::Ref<RectTransformScalePopup> _scalePopup;
    Vector3AnimationSettings _popSettings;
    std::function<void()> onRestart; // the defeat phase's Restart by default

    void Initialize(std::function<void()> onCompleted) override { _onCompleted = std::move(onCompleted); }
    void Begin() override;
    void Hide() override;
    void InvokeUp() override;

private:
    std::function<void()> _onCompleted;
};

// A released button that moves the chest-room phase on.
class UI_NextPhaseButton : public UI_OLD_Button {
public:
    void InvokeUp() override;
};

} // namespace Morvane
