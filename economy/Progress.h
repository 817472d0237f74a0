#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace Morvane {

class UI_OLD_Button;

// A star's threshold: the fill fraction (0..1) at which it is earned.
struct ProgressRating {
    float Percentage = 1.0f;
};

// A counter of steps done out of a total (by default the monsters beaten in a level), with the
// star thresholds its bar shows. Current stays within 0..Total.
class Progress : public Engine::Component {
public:
    // --- editor data
    std::vector<ProgressRating> _stars;
    const std::vector<ProgressRating>& Stars() const { return _stars; }

    int Current = 0;
    int Total = 0;
    float Percentage = 0.0f; // Current / Total (0 when Total is 0)
    Engine::Event<Progress&>& OnUpdated() { return _onUpdated; }

    void Initialize(int total);
    void Increment();
    void Decrement();
    int Remaining() const { return Total - Current; }
    // Clamps Current, works out Percentage and tells the listeners.
    void UpdateProgress();
    float CalculatePercentage() const;

private:
    Engine::Event<Progress&> _onUpdated;
};

// Counts the monster encounters won while it is enabled.
class MonsterProgress : public Progress {
public:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription _victory;
};

// Counts the releases of its button, from creation to destruction.
class ButtonClickProgress : public Progress {
public:
    void SetButton(UI_OLD_Button* button);
    void OnDestroyed() override;

private:
    Engine::Ref<UI_OLD_Button> _button;
    Engine::Subscription _released;
};

// Starts its progress from none out of `_total` before the first tick.
class ProgressInitializer : public Engine::Component {
public:
    static constexpr int DEFAULT_TOTAL = 10;
    void SetProgress(Progress* progress) { _progress = progress; }
    int _total = DEFAULT_TOTAL;
    void OnStart() override;

private:
    Engine::Ref<Progress> _progress;
};

} // namespace Morvane
