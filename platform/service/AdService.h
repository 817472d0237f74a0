#pragma once
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How the stand-in advertising service answers every request.
enum class AdPolicy {
    Complete,    // the video plays to its end: rewarded, then closed
    Close,       // the player closes it before the end: closed, no reward
    Fail,        // it cannot be shown: show failed
    Unavailable, // no advertisement is loaded: not available; asking anyway fails
};

// The reward record of a watched video. The game does not read it.
struct AdReward {
    std::string placement;
    std::string name = "Reward";
    int amount = 1;
};

// Callbacks of one rewarded-video request, called after the global events of the same moment. They
// may run frames after the request: a component captures a Ref to itself, not `this`.
struct RewardedVideoCallbacks {
    std::function<void()> onStarted;
    std::function<void()> onRewarded;
    std::function<void()> onClosed;
    std::function<void()> onShowFailed;
};

// Callbacks of one interstitial request, called after the global events of the same moment.
struct InterstitialCallbacks {
    std::function<void()> onShowSucceeded;
    std::function<void()> onShowFailed;
    std::function<void()> onLoadFailed;
    std::function<void()> onClosed;
};

// The advertising side of the outside service, simulated. Nothing is ever answered inside a call
// the game makes: a request is taken up on the next frame (before the ticks), where it either
// fails or starts; a started advertisement then plays for the simulated duration in real time and
// ends as the policy in force at the request says, or earlier when the window's close or complete
// button is used. One advertisement is on screen at a time; asking while one is pending fails that
// request. Every request and outcome is also passed to the service trace as kind "ads".
//
// Rewarded video: started, [clicked], then rewarded + closed, or closed, or show failed.
// Interstitial: show succeeded, then closed; show failed; load failed (policy Unavailable).
class AdService : public SceneService {
public:
    static constexpr float DEFAULT_DURATION = 0.5f;
    // The ad unit named by the availability callback.
    static constexpr const char* REWARDED_VIDEO_AD_UNIT = "RewardedVideo";

    enum class Kind { RewardedVideo, Interstitial };

    // The advertisement being loaded or on screen, for the window to draw.
    struct Request {
        Kind kind = Kind::RewardedVideo;
        std::string placement;
        AdPolicy policy = AdPolicy::Complete;
        float duration = DEFAULT_DURATION;
        float remaining = DEFAULT_DURATION; // real seconds left while playing
        bool playing = false;               // false until the frame after the request
        std::int64_t requestFrame = 0;
        RewardedVideoCallbacks rewarded;
        InterstitialCallbacks interstitial;
    };

    explicit AdService(Scene& scene);
    static AdService& Of(Scene& scene) { return scene.Service<AdService>(); }

    // Availability follows the policy at once; listeners hear the change on the next frame.
    void SetPolicy(AdPolicy policy);
    AdPolicy Policy() const { return _policy; }
    // How long a started advertisement plays, in real seconds (negative counts as 0).
    void SetDuration(float seconds) { _duration = seconds < 0.0f ? 0.0f : seconds; }
    float Duration() const { return _duration; }

    bool IsRewardedVideoAvailable(std::string_view placement = {}) const;
    bool IsInterstitialAvailable(std::string_view placement = {}) const;
    void ShowRewardedVideo(std::string_view placement = {}, RewardedVideoCallbacks callbacks = {});
    void ShowInterstitial(std::string_view placement = {}, InterstitialCallbacks callbacks = {});

    // The advertisement being loaded or played, or none. Read it at once; it changes every frame.
    const Request* Current() const { return _current ? &*_current : nullptr; }
    // The window's buttons on the simulated video; each takes effect on the next frame and only
    // while something plays. Close ends without reward, complete ends as a full watch, click
    // reports a click on the video.
    void CloseCurrent();
    void CompleteCurrent();
    void ClickCurrent();

    // --- global callbacks of the outside service
    Event<bool, const std::string&>& OnRewardedVideoAvailabilityChanged() { return _rvAvailabilityChanged; }
    Event<const std::string&>& OnRewardedVideoStarted() { return _rvStarted; }
    Event<const std::string&>& OnRewardedVideoClicked() { return _rvClicked; }
    Event<const AdReward&>& OnRewardedVideoRewarded() { return _rvRewarded; }
    Event<const std::string&>& OnRewardedVideoClosed() { return _rvClosed; }
    Event<const std::string&>& OnRewardedVideoShowFailed() { return _rvShowFailed; }
    Event<>& OnInterstitialReady() { return _isReady; }
    Event<>& OnInterstitialLoadFailed() { return _isLoadFailed; }
    Event<const std::string&>& OnInterstitialShowSucceeded() { return _isShowSucceeded; }
    Event<const std::string&>& OnInterstitialShowFailed() { return _isShowFailed; }
    Event<>& OnInterstitialClosed() { return _isClosed; }

    static std::string_view PolicyName(AdPolicy policy);

private:
    enum class Ending { None, Close, Complete };

    void Advance();
    void AnnounceAvailability();
    void TakeUp(Request& request);
    void Finish(Ending ending);
    void Fail(Request request);
    Request MakeRequest(Kind kind, std::string_view placement);
    void Enqueue(Request request);
    void Trace(std::string_view event, Kind kind, std::string_view placement) const;

    Scene& _scene;
    AdPolicy _policy = AdPolicy::Complete;
    float _duration = DEFAULT_DURATION;
    bool _announcedAvailable = true;
    std::optional<Request> _current;
    std::vector<Request> _refused; // asked while another was pending: failed on the next frame
    std::vector<Request> _refusedNow;
    Ending _ending = Ending::None;
    bool _clicked = false;

    Event<bool, const std::string&> _rvAvailabilityChanged;
    Event<const std::string&> _rvStarted;
    Event<const std::string&> _rvClicked;
    Event<const AdReward&> _rvRewarded;
    Event<const std::string&> _rvClosed;
    Event<const std::string&> _rvShowFailed;
    Event<> _isReady;
    Event<> _isLoadFailed;
    Event<const std::string&> _isShowSucceeded;
    Event<const std::string&> _isShowFailed;
    Event<> _isClosed;
};

} // namespace Engine
