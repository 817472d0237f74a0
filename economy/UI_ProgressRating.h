#pragma once
#include "economy/Progress.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

class UIAnimation;
class UI_Progress;

// One star of a progress bar: it shows when the bar's shown fraction reaches its threshold and
// hides again when the bar drops below it.
class UI_ProgressRating : public Engine::Component {
public:
    // --- editor data
    void Set(Progress* progress, UI_Progress* label, UIAnimation* animation, int index);

    bool Reached = false;
    const ProgressRating& Star() const { return _star; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Updated(float shown);

    Engine::Ref<Progress> _progress;
    Engine::Ref<UI_Progress> _progressLabel;
    Engine::Ref<UIAnimation> _animation;
    int _index = 0;
    ProgressRating _star;
    Engine::Subscription _updated;
};

} // namespace Morvane
