/*
 * Keeps one timestamp: OnStart backdates it, ShowInterstitial resets it, and
 * ShouldShowInterstitial measures the interval from it.
 */
#include "ads/AdManager.h"

#include "ads/DVR.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/service/AdService.h"

namespace Morvane {

double AdManager::Now() const {
    return GetScene().GetTime().RealTimeSinceStart();
}

void AdManager::OnStart() {
    if (IsDuplicate()) return;
    // Backdated so that the first interstitial needs no wait: right after the start 86400 seconds
    // seem to have passed, far more than the default 20.
    _lastShownTime = Now() - ONE_DAY;
    InterstitialDelay = DVR::Of(GetScene()).IS_INTERVAL;
}

// Without a level manager or a level the first-level rule is skipped and the interval alone
// decides.
bool AdManager::ShouldShowInterstitial() const {
    const LevelManager* manager = LevelManager::Instance();
    const Level* level = manager ? manager->Level().get() : nullptr;
    if (level && level->LevelNumber() == 1) return false;
    return Now() - _lastShownTime > static_cast<double>(InterstitialDelay);
}

void AdManager::ShowInterstitial() {
    _lastShownTime = Now();
    Engine::AdService::Of(GetScene()).ShowInterstitial();
}

} // namespace Morvane
