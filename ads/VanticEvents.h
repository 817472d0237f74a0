#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Handle.h"

#include <string>
#include <string_view>

namespace Morvane {

class LevelManager;

// The three level events, by name; no operation takes it.
enum class AnalyticsEvent { LevelReached = 0, LevelDuration = 1, LevelFailed = 2 };

// Builds the names of the game's analytics events and sends them to the outside service: one
// operation per moment a screen reports. N below is the current level's number at the call, L a
// level number the caller passes, R the caller's reward name (a placement the screen shows
// directly). Every design event is also passed to the trace logger.
//
//   RewardSuggested(R)      "Rewarded:" R ":Suggested:" N        RewardTaken(R, L)  ... ":Taken:" L
//   RewardTriggered(R)      "Rewarded:" R ":Triggered:" N        RewardClosed(R, L) ... ":Closed:" L
//   RewardOpened(R)         "Rewarded:" R ":Opened:" N           RewardFirstTakenEver(R)
//   RewardFailed(R)         "Rewarded:" R ":Failed:" N               "Rewarded:FirstWatchedSession:" R
//   RewardTaken(R)          "Rewarded:" R ":Taken:" N            LevelReached()  "Levels:Reached:" N
//   RewardClosed(R)         "Rewarded:" R ":Closed:" N           LevelDuration() "Level:" N ":Duration"
//   LevelStarted(), LevelComplete(), LevelFailed(): progression Start / Complete / Fail, level N
//   Interstitial...(): "Interstitials:EndLevel:" Ready|LoadFailed|ShowSucceeded|Failed|Closed ":" N
// Design events carry the value 0 except LevelReached (seconds since the game started) and
// LevelDuration (the level's play time, at most two decimals).
class VanticEvents : public SingletonBase<VanticEvents> {
public:
    // --- editor data
    void SetManager(LevelManager* manager);

    // The current level's number; 0 while there is no catalogue or no level yet.
    int LevelID() const;

    void RewardSuggested(std::string_view reward);
    void RewardTriggered(std::string_view reward);
    void RewardOpened(std::string_view reward);
    void RewardFailed(std::string_view reward);
    void RewardTaken(std::string_view reward);
    void RewardClosed(std::string_view reward);
    void RewardTaken(std::string_view reward, int level);
    void RewardClosed(std::string_view reward, int level);
    void RewardFirstTakenEver(std::string_view reward);

    void LevelReached();
    void LevelDuration();
    void LevelStarted();
    void LevelComplete();
    void LevelFailed();

    // The end-of-level interstitial's callbacks, while the victory phase listens.
    void InterstitialReady();
    void InterstitialLoadFailed();
    void InterstitialShowSucceeded();
    void InterstitialShowFailed();
    void InterstitialClosed();

    // The play time as sent: written with at most two decimals and read back, so 12.3456 becomes
    // 12.35 and 12.0 stays 12.
    static float RoundToTwoDecimals(float seconds);

private:
    void Reward(std::string_view reward, std::string_view moment, int level);
    void Design(const std::string& name, float value, std::string_view trace);
    void Interstitial(std::string_view moment);

    Engine::Ref<LevelManager> _manager;
};

} // namespace Morvane
