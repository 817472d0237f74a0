#pragma once
#include "combat/AnimationSettings.h"
#include "economy/Progress.h"
#include "platform/core/Handle.h"
#include "ui/UI_NumberLabel.h"

#include <array>

namespace Engine {
class Image;
}

namespace Morvane {

class TextLabel;

// Shows a progress: the bar's fill is the shown fraction (animated by the number label, every
// value also published on its OnUpdated for the stars), and the text says the steps remaining
// ("x" and the number).
class UI_Progress : public UI_NumberLabel {
public:
    static constexpr float DEFAULT_SPEED = 2.0f;

    // --- editor data
    void SetProgress(Progress* progress);
    void SetImage(Engine::Image* image);
    void SetText(TextLabel* text);
    float _speed = DEFAULT_SPEED; // seconds of a fill animation
    AnimationCurve _curve;

    void LerpToPercentage();
    void LerpToFull();
    void UpdateLabel(Progress& progress);
    // The fraction the bar shows.
    float Shown() const { return _shown; }

    void OnDestroyed() override;

protected:
    void UpdateLabelRound(float updatedAmount) override;

private:
    Engine::Ref<Progress> _progress;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<TextLabel> _text;
    Engine::Subscription _updated;
    float _shown = 0.0f;
    std::array<char, 16> _buffer{};
};

// The bar of the monsters beaten.
class UI_MonsterProgress : public UI_Progress {};

} // namespace Morvane
