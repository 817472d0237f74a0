/*
 * Builds the names of the game's analytics events and sends them. Reward, advert and level timing
 * events go through Design, which also writes a log line; level start, completion and failure go
 * to the analytics as progression events without one. The level number in the names comes from
 * LevelID, unless the caller passes one.
 */
#include "ads/VanticEvents.h"

#include "flow/Debugger.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "platform/compat/CharConv.h"
#include "platform/service/Analytics.h"

#include <charconv>
#include <cmath>

namespace Morvane {

namespace {
std::string Shortest(float value) {
    char text[64];
    const auto written = Engine::Compat::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
    return std::string(text, written.ptr);
}
} // namespace

void VanticEvents::SetManager(LevelManager* manager) {
    _manager = manager;
}

int VanticEvents::LevelID() const {
    const LevelManager* manager = _manager.Get();
    // Without a manager or a level the events carry level 0 and are still sent.
    if (!manager || !manager->Level()) return 0;
    return manager->Level()->LevelNumber();
}

void VanticEvents::Design(const std::string& name, float value, std::string_view trace) {
    GetScene().Service<Engine::Analytics>().TrackDesignEvent(name, value);
    Debugger::Logger<DebugLogger>().Log(trace, &Object());
}

void VanticEvents::Reward(std::string_view reward, std::string_view moment, int level) {
    // The moment brings its own colons: "Special_Monster_Ride_Ad" suggested on level 7 becomes
    // "Rewarded:Special_Monster_Ride_Ad:Suggested:7".
    std::string name = "Rewarded:";
    name += reward;
    name += moment;
    name += std::to_string(level);
    Design(name, 0.0f, name);
}

void VanticEvents::RewardSuggested(std::string_view reward) {
    Reward(reward, ":Suggested:", LevelID());
}
void VanticEvents::RewardTriggered(std::string_view reward) {
    Reward(reward, ":Triggered:", LevelID());
}
void VanticEvents::RewardOpened(std::string_view reward) {
    Reward(reward, ":Opened:", LevelID());
}
void VanticEvents::RewardFailed(std::string_view reward) {
    Reward(reward, ":Failed:", LevelID());
}
void VanticEvents::RewardTaken(std::string_view reward) {
    Reward(reward, ":Taken:", LevelID());
}
void VanticEvents::RewardClosed(std::string_view reward) {
    Reward(reward, ":Closed:", LevelID());
}
// For a caller that has to name the level itself, for instance when the current one may have
// changed since the video was asked for.
void VanticEvents::RewardTaken(std::string_view reward, int level) {
    Reward(reward, ":Taken:", level);
}
void VanticEvents::RewardClosed(std::string_view reward, int level) {
    Reward(reward, ":Closed:", level);
}

void VanticEvents::RewardFirstTakenEver(std::string_view reward) {
    // This name carries no level. Whether the reward is a first one is decided by the caller.
    std::string name = "Rewarded:FirstWatchedSession:";
    name += reward;
    Design(name, 0.0f, name);
}

void VanticEvents::LevelReached() {
    const std::string name = "Levels:Reached:" + std::to_string(LevelID());
    const float time = static_cast<float>(GetTime().RealTimeSinceStart());
    // The time is the event's value and appears as text only in the log line.
    Design(name, time, name + " Total Time:: " + Shortest(time));
}

void VanticEvents::LevelDuration() {
    const LevelManager* manager = _manager.Get();
    // Rounded before use, so the event and the log show the same number: 83.456 seconds on level 7
    // sends 83.46 as "Level:7:Duration".
    const float duration = RoundToTwoDecimals(manager ? manager->LevelTime() : 0.0f);
    const std::string number = std::to_string(LevelID());
    Design("Level:" + number + ":Duration", duration,
           "Level:" + number + ":Duration:Time:: " + Shortest(duration));
}

void VanticEvents::LevelStarted() {
    GetScene().Service<Engine::Analytics>().TrackProgressionEvent(Engine::Analytics::ProgressionStatus::Start,
                                                                  std::to_string(LevelID()), 0);
}

void VanticEvents::LevelComplete() {
    GetScene().Service<Engine::Analytics>().TrackProgressionEvent(
        Engine::Analytics::ProgressionStatus::Complete, std::to_string(LevelID()), 0);
}

void VanticEvents::LevelFailed() {
    GetScene().Service<Engine::Analytics>().TrackProgressionEvent(Engine::Analytics::ProgressionStatus::Fail,
                                                                  std::to_string(LevelID()), 0);
}

void VanticEvents::Interstitial(std::string_view moment) {
    // "Ready" on level 7 gives "Interstitials:EndLevel:Ready:7".
    std::string name = "Interstitials:EndLevel:";
    name += moment;
    name += ':';
    name += std::to_string(LevelID());
    Design(name, 0.0f, name);
}

void VanticEvents::InterstitialReady() {
    Interstitial("Ready");
}
void VanticEvents::InterstitialLoadFailed() {
    Interstitial("LoadFailed");
}
void VanticEvents::InterstitialShowSucceeded() {
    Interstitial("ShowSucceeded");
}
void VanticEvents::InterstitialShowFailed() {
    // Goes out as "Failed", without "Show", while a failed load has its own "LoadFailed".
    Interstitial("Failed");
}
void VanticEvents::InterstitialClosed() {
    Interstitial("Closed");
}

float VanticEvents::RoundToTwoDecimals(float seconds) {
    // Infinity and NaN have no decimal digits to round, so they count as 0.
    if (!std::isfinite(seconds)) return 0.0f;
    // Fixed notation with two decimals of the float's exact value, then back: the same digits a
    // reader of the event sees.
    char text[64];
    // The exact value decides the rounding: 1.005f is stored slightly below 1.005, so it is
    // written "1.00" and returns 1.0. Even the largest float needs about 43 characters here, so 64
    // are enough.
    const auto written = Engine::Compat::to_chars(text, text + sizeof text, static_cast<double>(seconds),
                                                  std::chars_format::fixed, 2);
    float out = 0.0f;
    Engine::Compat::from_chars(text, written.ptr, out);
    return out;
}

} // namespace Morvane
