#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Morvane {

// Stand-in for the defeat screen until the defeat screen is built: what the defeat phase uses of
// it, the shown flag and the retry event. The revive countdown, the video offer and the retry
// button's restart come with the screen.
class UI_Defeat : public Engine::Component {
public:
    void Show() {
        _shown = true;
        ++_shows;
    }
    bool Shown() const { return _shown; }
    int Shows() const { return _shows; }

    // Raised when the player declines the revive and retries.
    Engine::Event<>& OnRetry() { return _onRetry; }
    void Retry() { _onRetry.Raise(); }

private:
    bool _shown = false;
    int _shows = 0;
    Engine::Event<> _onRetry;
};

} // namespace Morvane
