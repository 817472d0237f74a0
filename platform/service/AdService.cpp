/*
 * Simulates advertisements as a state machine moved along by Advance, which the constructor hooks
 * to the scene's before-ticks event. A Show call stores its request in _current, or in _refused
 * while another is pending, and reports no outcome itself. Advance later starts, ends or fails
 * what was stored. Each outcome is traced first, then raised as a global event, then passed to the
 * request's own callback. Callbacks may ask for another advertisement, so state is settled before
 * they run.
 */
#include "platform/service/AdService.h"

#include "platform/service/ServiceTrace.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Engine {

namespace {
const std::string& AdUnit() {
    static const std::string unit = AdService::REWARDED_VIDEO_AD_UNIT;
    return unit;
}
std::string_view KindName(AdService::Kind kind) {
    return kind == AdService::Kind::RewardedVideo ? "rewarded_video" : "interstitial";
}
// Callers may leave any callback unset, and invoking an empty std::function would throw
// std::bad_function_call.
void Call(const std::function<void()>& callback) {
    if (callback) callback();
}
} // namespace

AdService::AdService(Scene& scene) : _scene(scene) {
    // Never removed: the scene destroys its events before its services, so this callback cannot
    // outlive the service, and removing it from a destroyed event would be worse.
    scene.BeforeTicks().Add([this] { Advance(); }, this);
}

void AdService::SetPolicy(AdPolicy policy) {
    _policy = policy;
}

// The placement is ignored. Under Fail this still returns true; the failure only shows once the
// request is taken up.
bool AdService::IsRewardedVideoAvailable(std::string_view) const {
    return _policy != AdPolicy::Unavailable;
}

bool AdService::IsInterstitialAvailable(std::string_view) const {
    return _policy != AdPolicy::Unavailable;
}

// Policy and duration are copied, so a later SetPolicy or SetDuration leaves this request
// unchanged. The frame number lets Advance hold it back until a later frame.
AdService::Request AdService::MakeRequest(Kind kind, std::string_view placement) {
    Request request;
    request.kind = kind;
    request.placement = std::string(placement);
    request.policy = _policy;
    request.duration = _duration;
    request.remaining = _duration;
    request.requestFrame = _scene.GetTime().FrameCount();
    return request;
}

void AdService::ShowRewardedVideo(std::string_view placement, RewardedVideoCallbacks callbacks) {
    Request request = MakeRequest(Kind::RewardedVideo, placement);
    request.rewarded = std::move(callbacks);
    Enqueue(std::move(request));
}

void AdService::ShowInterstitial(std::string_view placement, InterstitialCallbacks callbacks) {
    Request request = MakeRequest(Kind::Interstitial, placement);
    request.interstitial = std::move(callbacks);
    Enqueue(std::move(request));
}

void AdService::Enqueue(Request request) {
    const bool busy = _current.has_value();
    if (const ServiceTrace* trace = _scene.FindService<ServiceTrace>(); trace && trace->Active()) {
        nlohmann::ordered_json fields;
        fields["event"] = "request";
        fields["ad"] = KindName(request.kind);
        fields["placement"] = request.placement;
        fields["policy"] = PolicyName(request.policy);
        if (busy) fields["busy"] = true;
        trace->Write("ads", fields);
    }
    if (busy) {
        // Another advertisement is loading or on screen: this one fails to show.
        request.policy = AdPolicy::Fail;
        // The trace line above already holds the policy in force; Fail sees the overwritten one. A
        // refused interstitial therefore reports show failed, not load failed, even under
        // Unavailable.
        _refused.push_back(std::move(request));
        return;
    }
    _current = std::move(request);
}

// Ignored until playback starts. The choice is only recorded here, so if close and complete are
// both used before the next Advance, the later one wins.
void AdService::CloseCurrent() {
    if (_current && _current->playing) _ending = Ending::Close;
}

void AdService::CompleteCurrent() {
    if (_current && _current->playing) _ending = Ending::Complete;
}

void AdService::ClickCurrent() {
    if (_current && _current->playing && _current->kind == Kind::RewardedVideo) _clicked = true;
}

// Refusals are reported before _current moves: of two requests made on frame 10, frame 11 first
// fails the second, then starts the first.
void AdService::Advance() {
    const std::int64_t frame = _scene.GetTime().FrameCount();
    AnnounceAvailability();

    if (!_refused.empty()) {
        // Failing a request runs game callbacks, which may ask again; those land in _refused and
        // wait for the next frame.
        _refusedNow.swap(_refused);
        for (Request& request : _refusedNow) {
            // A request made earlier in this same frame goes back to wait, so none is failed on
            // the frame it was made.
            if (request.requestFrame < frame)
                Fail(std::move(request));
            else
                _refused.push_back(std::move(request));
        }
        _refusedNow.clear();
    }

    if (!_current) return;
    if (!_current->playing) {
        if (_current->requestFrame < frame) TakeUp(*_current);
        return;
    }
    if (_clicked) {
        _clicked = false;
        Trace("clicked", _current->kind, _current->placement);
        _rvClicked.Raise(_current->placement);
        if (!_current || !_current->playing) return;
    }
    // The countdown begins on the frame after the start. With 0.5 s and steps of 0.2 s, remaining
    // runs 0.3, 0.1, -0.1 and the third step ends it; a duration of 0 ends on the first.
    _current->remaining -= _scene.GetTime().UnscaledDeltaTime();
    // Read after the click event, so a listener that calls CloseCurrent ends the video in this
    // same pass. A button's choice beats the policy.
    Ending ending = _ending;
    if (ending == Ending::None && _current->remaining <= 0.0f)
        ending = _current->policy == AdPolicy::Close ? Ending::Close : Ending::Complete;
    if (ending != Ending::None) Finish(ending);
}

// Compares with the last announced value, so a policy switched away and back between two frames
// raises nothing.
void AdService::AnnounceAvailability() {
    const bool available = IsRewardedVideoAvailable();
    if (available == _announcedAvailable) return;
    _announcedAvailable = available;
    if (const ServiceTrace* trace = _scene.FindService<ServiceTrace>(); trace && trace->Active()) {
        nlohmann::ordered_json fields;
        fields["event"] = "availability";
        fields["available"] = available;
        trace->Write("ads", fields);
    }
    _rvAvailabilityChanged.Raise(available, AdUnit());
    if (available) _isReady.Raise();
}

void AdService::TakeUp(Request& request) {
    if (request.policy == AdPolicy::Fail || request.policy == AdPolicy::Unavailable) {
        // `request` refers to the value inside _current, so it is moved out before the reset
        // destroys it. The failure callback can then place a new request there.
        Request failed = std::move(request);
        _current.reset();
        Fail(std::move(failed));
        return;
    }
    // Set before the events, as are the cleared flags below, so a CloseCurrent from a start
    // listener is accepted and kept for the next frame.
    request.playing = true;
    request.remaining = request.duration;
    _ending = Ending::None;
    _clicked = false;
    // The callbacks may ask for another advertisement; that one is refused, so `request` stays.
    if (request.kind == Kind::RewardedVideo) {
        Trace("started", request.kind, request.placement);
        _rvStarted.Raise(request.placement);
        Call(request.rewarded.onStarted);
    } else {
        Trace("show_succeeded", request.kind, request.placement);
        _isShowSucceeded.Raise(request.placement);
        Call(request.interstitial.onShowSucceeded);
    }
}

void AdService::Finish(Ending ending) {
    // Taken out first: a callback may ask for the next advertisement at once.
    Request request = std::move(*_current);
    _current.reset();
    _ending = Ending::None;
    _clicked = false;
    if (request.kind == Kind::RewardedVideo) {
        if (ending == Ending::Complete) {
            Trace("rewarded", request.kind, request.placement);
            _rvRewarded.Raise(AdReward{request.placement});
            Call(request.rewarded.onRewarded);
        }
        Trace("closed", request.kind, request.placement);
        _rvClosed.Raise(request.placement);
        Call(request.rewarded.onClosed);
    } else {
        Trace("closed", request.kind, request.placement);
        _isClosed.Raise();
        Call(request.interstitial.onClosed);
    }
}

// Takes the request by value, because callbacks may change _current and _refused while it runs.
void AdService::Fail(Request request) {
    if (request.kind == Kind::RewardedVideo) {
        Trace("show_failed", request.kind, request.placement);
        _rvShowFailed.Raise(request.placement);
        Call(request.rewarded.onShowFailed);
    } else if (request.policy == AdPolicy::Unavailable) {
        Trace("load_failed", request.kind, request.placement);
        _isLoadFailed.Raise();
        Call(request.interstitial.onLoadFailed);
    } else {
        Trace("show_failed", request.kind, request.placement);
        _isShowFailed.Raise(request.placement);
        Call(request.interstitial.onShowFailed);
    }
}

void AdService::Trace(std::string_view event, Kind kind, std::string_view placement) const {
    const ServiceTrace* trace = _scene.FindService<ServiceTrace>();
    if (!trace || !trace->Active()) return;
    nlohmann::ordered_json fields;
    fields["event"] = event;
    fields["ad"] = KindName(kind);
    fields["placement"] = placement;
    trace->Write("ads", fields);
}

std::string_view AdService::PolicyName(AdPolicy policy) {
    switch (policy) {
    case AdPolicy::Complete:
        return "complete";
    case AdPolicy::Close:
        return "close";
    case AdPolicy::Fail:
        return "fail";
    case AdPolicy::Unavailable:
        return "unavailable";
    }
    return "unknown";
}

} // namespace Engine
