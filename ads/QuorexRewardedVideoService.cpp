/*
 * Stands between the outside ad service and the game's listeners. A request stores its placement
 * and callback, raises the showing flag and only then goes to the outside service; the answers
 * come back through the subscriptions made in OnCreated. Each answer is traced and passed to the
 * listeners under the stored placement, and a close or a failure clears the request and lowers the
 * flag. Notify carries all news to the listeners, and the list may change while it runs.
 */
#include "ads/QuorexRewardedVideoService.h"

#include "ads/IRewardedVideoListener.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"
#include "platform/service/DataStore.h"
#include "platform/service/ServiceTrace.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace Ads {

void QuorexRewardedVideoService::OnCreated() {
    Engine::Scene& scene = GetScene();
    Engine::DataStore::Of(scene).Services().Register<IRewardedVideoService>(*this);
    Engine::AdService& ads = Engine::AdService::Of(scene);
    // Removed by owner when this service goes.
    ads.OnRewardedVideoAvailabilityChanged().Add(
        [this](bool available, const std::string&) { OnAvailabilityChanged(available); }, this);
    // The handlers capture a bare `this`, so each is added with this object as its owner, and
    // OnDestroyed must remove them by that owner before the object goes.
    ads.OnRewardedVideoStarted().Add([this](const std::string&) { OnStarted(); }, this);
    ads.OnRewardedVideoRewarded().Add([this](const Engine::AdReward&) { OnRewarded(); }, this);
    ads.OnRewardedVideoClicked().Add([this](const std::string&) { OnClicked(); }, this);
    ads.OnRewardedVideoClosed().Add([this](const std::string&) { OnClosed(); }, this);
    ads.OnRewardedVideoShowFailed().Add([this](const std::string&) { OnShowFailed(); }, this);
    _subscribed = true;
    // Both flags are still unset here, so these first calls get past the equality checks and write
    // a starting "showing" and "available" value to the trace, even when the value is false.
    SetShowing(false);
    SetAvailable(ads.IsRewardedVideoAvailable());
}

void QuorexRewardedVideoService::OnDestroyed() {
    Engine::Scene& scene = GetScene();
    // Either service may already be gone at teardown, so both are looked up with FindService and
    // tested before use.
    if (_subscribed)
        if (Engine::AdService* ads = scene.FindService<Engine::AdService>()) {
            ads->OnRewardedVideoAvailabilityChanged().RemoveOwner(this);
            ads->OnRewardedVideoStarted().RemoveOwner(this);
            ads->OnRewardedVideoRewarded().RemoveOwner(this);
            ads->OnRewardedVideoClicked().RemoveOwner(this);
            ads->OnRewardedVideoClosed().RemoveOwner(this);
            ads->OnRewardedVideoShowFailed().RemoveOwner(this);
        }
    _subscribed = false;
    if (Engine::DataStore* store = scene.FindService<Engine::DataStore>())
        store->Services().Unregister<IRewardedVideoService>(*this);
}

// Adding the same listener twice is not prevented: it would then be told everything twice, and one
// RemoveListener call would take out only one of the two entries.
void QuorexRewardedVideoService::AddListener(IRewardedVideoListener& listener) {
    listeners.push_back(&listener);
}

void QuorexRewardedVideoService::RemoveListener(IRewardedVideoListener& listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), &listener);
    // Emptied rather than erased: a notification walking the list may be under way.
    if (found != listeners.end()) *found = nullptr;
}

// Counts only the filled slots, since a removed listener leaves an empty one until the next
// outermost notification ends.
std::size_t QuorexRewardedVideoService::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners.begin(), listeners.end(), [](auto* l) { return l; }));
}

template <typename Fn> void QuorexRewardedVideoService::Notify(Fn fn) {
    // Newest first. Listeners added during the walk wait for the next notification; removed ones
    // read as empty and are skipped; the empties are swept once the walk is over.
    ++_notifying;
    // Walks by index because a callback may add a listener and make the vector reallocate, which
    // would invalidate iterators. With three listeners it visits 2, 1, 0; one added meanwhile
    // lands at 3 and is not reached by this walk.
    for (std::size_t i = listeners.size(); i-- > 0;)
        if (IRewardedVideoListener* listener = listeners[i]) fn(*listener);
    // Only the outermost walk sweeps. If a callback starts a second notification, the count goes
    // to 2 and back to 1 without erasing; erasing there would shift the slots under the outer
    // walk.
    if (--_notifying == 0) std::erase(listeners, nullptr);
}

// Repeated values are dropped, so listeners hear changes only. The value is stored before the
// notification, so a listener that asks the service from its callback reads the new one.
void QuorexRewardedVideoService::SetAvailable(bool value) {
    if (m_isRewardedVideoAdAvailable && *m_isRewardedVideoAdAvailable == value) return;
    m_isRewardedVideoAdAvailable = value;
    TraceValue("available", value);
    Notify([value](IRewardedVideoListener& l) { l.OnRewardedVideoAvailabilityChanged(value); });
}

void QuorexRewardedVideoService::SetShowing(bool value) {
    if (m_isRewardedVideoAdShowing && *m_isRewardedVideoAdShowing == value) return;
    m_isRewardedVideoAdShowing = value;
    TraceValue("showing", value);
    Notify([value](IRewardedVideoListener& l) { l.OnRewardedVideoAdShowingChanged(value); });
}

void QuorexRewardedVideoService::InformAdVideoSuggested(std::string_view placement) {
    const std::string name(placement);
    Notify([&name](IRewardedVideoListener& l) { l.OnRewardedVideoAdSuggested(name); });
}

// True means the request was accepted, not that a video was seen: a failure arrives later through
// OnShowFailed. A refused request leaves the current placement and callback untouched. If
// "ChestRoomMoreKeys" is showing and "BonusLevelEnter" is asked for, the trace gets accepted false
// with showing "ChestRoomMoreKeys".
bool QuorexRewardedVideoService::ShowRewardedVideo(std::string_view placement,
                                                   std::function<void()> onRewarded) {
    const std::string name(placement);
    if (isRewardedVideoAdShowing()) {
        spdlog::error("Can't display RV:{} now, there's another RV:{} showing.", name, _currentPlacement);
        if (const auto* trace = GetScene().FindService<Engine::ServiceTrace>(); trace && trace->Active()) {
            nlohmann::ordered_json line;
            line["event"] = "request";
            line["placement"] = name;
            line["accepted"] = false;
            line["showing"] = _currentPlacement;
            trace->Write("rewarded", line);
        }
        return false;
    }
    if (const auto* trace = GetScene().FindService<Engine::ServiceTrace>(); trace && trace->Active()) {
        nlohmann::ordered_json line;
        line["event"] = "request";
        line["placement"] = name;
        line["accepted"] = true;
        trace->Write("rewarded", line);
    }
    // The placement, callback and flag are set before the outside service is asked, so an answer
    // that comes from inside that call already finds them.
    _currentPlacement = name;
    currentOnRewardedVideoAdRewardedCallback = std::move(onRewarded);
    SetShowing(true);
    // The placement goes along for the stand-in's own trace; the answers are read from the global
    // callbacks, not from it.
    Engine::AdService::Of(GetScene()).ShowRewardedVideo(name);
    return true;
}

void QuorexRewardedVideoService::OnAvailabilityChanged(bool available) {
    SetAvailable(available);
}

void QuorexRewardedVideoService::OnStarted() {
    // A copy, so that every listener of this walk gets the same placement even if one of them
    // changes the current one by a new request.
    const std::string placement = _currentPlacement;
    Trace("started", placement);
    Notify([&placement](IRewardedVideoListener& l) { l.OnRewardedVideoAdStarted(placement); });
}

void QuorexRewardedVideoService::OnClicked() {
    const std::string placement = _currentPlacement;
    Trace("clicked", placement);
    Notify([&placement](IRewardedVideoListener& l) { l.OnRewardedVideoAdClicked(placement); });
}

void QuorexRewardedVideoService::OnRewarded() {
    const std::string placement = _currentPlacement;
    Trace("rewarded", placement);
    Notify([&placement](IRewardedVideoListener& l) { l.OnRewardedVideoAdRewarded(placement); });
    // Only a video of this service rewards its caller; taken out first, so the callback may ask for
    // the next video at once.
    std::function<void()> callback = std::move(currentOnRewardedVideoAdRewardedCallback);
    // A moved-from std::function has no specified content, so it is emptied explicitly. A second
    // reward for the same video then finds no callback, and the caller is rewarded once.
    currentOnRewardedVideoAdRewardedCallback = nullptr;
    if (callback && isRewardedVideoAdShowing()) callback();
}

// Listeners hear of the close while the service still counts as showing, so a request made from
// that callback is refused. The next one is accepted from the showing-changed news on.
void QuorexRewardedVideoService::OnClosed() {
    const std::string placement = _currentPlacement;
    Trace("closed", placement);
    Notify([&placement](IRewardedVideoListener& l) { l.OnRewardedVideoAdClosed(placement); });
    // Placement and callback are cleared before the flag falls. A listener may ask for the next
    // video when it hears showing false, and clearing afterwards would wipe that new request.
    _currentPlacement.clear();
    currentOnRewardedVideoAdRewardedCallback = nullptr;
    SetShowing(false);
}

// Ends the request in the same order as OnClosed; the caller learns of the failure only as a
// listener, because its callback is dropped without running.
void QuorexRewardedVideoService::OnShowFailed() {
    const std::string placement = _currentPlacement;
    Trace("failed", placement);
    Notify([&placement](IRewardedVideoListener& l) { l.OnRewardedVideoAdShowFailed(placement); });
    _currentPlacement.clear();
    currentOnRewardedVideoAdRewardedCallback = nullptr;
    SetShowing(false);
}

// The JSON line is built only when a trace exists and is active, so an ordinary run does not pay
// for it.
void QuorexRewardedVideoService::Trace(const char* event, const std::string& placement) const {
    const auto* trace = GetScene().FindService<Engine::ServiceTrace>();
    if (!trace || !trace->Active()) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["placement"] = placement;
    trace->Write("rewarded", line);
}

void QuorexRewardedVideoService::TraceValue(const char* event, bool value) const {
    const auto* trace = GetScene().FindService<Engine::ServiceTrace>();
    if (!trace || !trace->Active()) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    line["value"] = value;
    trace->Write("rewarded", line);
}

} // namespace Ads
