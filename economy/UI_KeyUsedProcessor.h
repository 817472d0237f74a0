#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class SceneObject;
}
namespace Ads {
class RewardedVideoButton;
}

namespace Morvane {

class Rewards;

// What the chest room does each time a key was spent: while keys remain, nothing; when they are
// gone, it offers three more keys for a video (twice per room at most: "ChestRoomMoreKeys", then
// "ChestRoomMoreKeys_2", each stored once rewarded) with a way to decline, and after the second
// offer only the way on. A new room clears both offers.
class UI_KeyUsedProcessor : public Engine::Component {
public:
    static constexpr const char* ADD_SEEN_NAME = "ChestRoomMoreKeys";
    static constexpr const char* ADD_SEEN_NAME_2 = "ChestRoomMoreKeys_2";
    static constexpr int KEYS_PER_VIDEO = 3;

    // What the room's message line says about the offer.
    enum class Notice { None, OutOfKeys, VideoFailed, VideoClosed };

    void Initialize(Engine::SceneObject* keys, Engine::SceneObject* next, Engine::SceneObject* no,
                    Rewards* rewards);
    void SetAdButton(Ads::RewardedVideoButton* ad);

    // A new room was drawn.
    void Reset();
    // A key was spent.
    void Handle();
    // The offer's video rewarded: three keys, and the next offer if one is left.
    void OnRewardedVideoAdRewardedEvent();
    // A video of the offer began (true) or ended (false) showing.
    void OnShowRv(bool show);
    // The offer's video could not be shown or was closed before its end: the choices come back.
    void OnRvShowFailed();
    void OnRvClosed();

    bool AdSeen() const { return _adSeen; }
    bool SecondAdSeen() const { return _secondAdSeen; }
    Notice CurrentNotice() const { return _notice; }

    void OnDestroyed() override;

private:
    void ShowChoices();
    void SetShown(Engine::SceneObject* object, bool shown);
    void Trace(const char* event);

    Engine::Ref<Engine::SceneObject> _keys, _nextButton, _noButton, _adObject;
    Engine::Ref<Ads::RewardedVideoButton> _adButton;
    Engine::Ref<Rewards> _rewards;
    Engine::Subscription _initialized;
    bool _adSeen = false;
    bool _secondAdSeen = false;
    bool _rewardedThisShow = false;
    Notice _notice = Notice::None;
};

} // namespace Morvane
