#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Morvane {

class RewardsPhase;
class Rewards;
class UI_Button;
class UI_GemReward;
class UI_KeyUsedProcessor;

// The chest room's screen: nine chests in slot order, the best prize shown open from the start,
// the key display, and the ways out (next; or, once the keys are gone, more keys for a video and
// "no thanks"). It lays itself out each time the rewards phase has begun.
class UI_Rewards : public Engine::Component {
public:
    // --- editor data
    void SetRewards(Rewards* rewards);
    void SetPhase(RewardsPhase* phase);
    void SetChests(std::vector<UI_GemReward*> chests, UI_GemReward* best);
    void SetProcessor(UI_KeyUsedProcessor* processor);
    void SetKeys(Engine::SceneObject* keys) { _keys = keys; }
    void SetButtons(UI_Button* next, Engine::SceneObject* ad, UI_Button* no);

    // Lays the room out from the reward set.
    void Prepare();
    // Leaves the room: to the progress screen, or to the next level when nothing is left to unlock.
    void GoToProgressScreen();

    Engine::Event<>& OnPrepared() { return _onPrepared; }
    const std::vector<Engine::Ref<UI_GemReward>>& Chests() const { return _chests; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void KeyUsed();

    Engine::Ref<Rewards> _rewards;
    Engine::Ref<RewardsPhase> _phase;
    std::vector<Engine::Ref<UI_GemReward>> _chests;
    Engine::Ref<UI_GemReward> _best;
    Engine::Ref<UI_KeyUsedProcessor> _processor;
    Engine::Ref<Engine::SceneObject> _keys, _ad;
    Engine::Ref<UI_Button> _next, _no;
    Engine::Subscription _nextPressed, _noPressed, _began;
    bool _subscribed = false;
    bool _leaving = false;
    Engine::Event<> _onPrepared;
};

} // namespace Morvane
