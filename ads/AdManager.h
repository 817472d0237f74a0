#pragma once
#include "flow/SingletonBase.h"

#include <cstdint>

namespace Morvane {

// Spaces the interstitial advertisements: one is due when more than InterstitialDelay seconds
// have passed since the last one and the level is not the first. The victory phase asks when it
// begins. Time is the scene's real time, so a paused game still counts down.
class AdManager : public SingletonBase<AdManager> {
public:
    static constexpr double ONE_DAY = 24.0 * 60.0 * 60.0;

    // Seconds between interstitials; the remote "I_IS_INTERVAL" before the first tick.
    std::int64_t InterstitialDelay = 20;

    bool ShouldShowInterstitial() const;
    // Records the time and asks the outside service for an interstitial.
    void ShowInterstitial();

    // Real time of the last interstitial (a day before the start at first).
    double LastShownTime() const { return _lastShownTime; }

    void OnStart() override;

private:
    double Now() const;

    double _lastShownTime = -ONE_DAY;
};

} // namespace Morvane
