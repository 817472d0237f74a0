/*
 * Leads the game on through the phases after a level without a player's choice. Each announced
 * phase is matched to a Way, and if that way is switched on a routine waits a while and then acts:
 * it saves, spends the keys, starts the level again, claims progress or picks the next state.
 * _changes ties this together: it grows with every announcement, and a wait or video callback that
 * remembers an older number does nothing. Describe is separate from that path and only puts the
 * current phase into words.
 */
#include "app/ResultScreensStandIn.h"

#include "ads/RewardedPlacements.h"
#include "combat/DefeatPhase.h"
#include "combat/VictoryPhase.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_ProgressPhase.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "platform/service/AdService.h"
#include "ui/UI_Defeat.h"

#include <typeinfo>

#include <cstdio>

namespace Morvane {

namespace {
// Keys needed for the chest room.
constexpr int CHEST_KEYS = 3;

// Without a key currency the balance counts as 0, which is below CHEST_KEYS, so the way to the
// chest room stays closed.
int KeyBalance() {
    const CurrencyKeys* keys = CurrencyKeys::Instance();
    return keys ? keys->Currency() : 0;
}
} // namespace

void ResultScreensStandIn::SetSequence(LevelSequence* sequence) {
    _sequence = sequence;
}

void ResultScreensStandIn::SetLevelManager(LevelManager* manager) {
    _manager = manager;
}

void ResultScreensStandIn::SetDefeatScreen(UI_Defeat* screen) {
    _defeatScreen = screen;
}

void ResultScreensStandIn::OnEnabled() {
    // The event is static and the handler captures this, so the handle is kept for OnDisabled to
    // remove it; otherwise the event could call into a component that is gone.
    _phaseChanged = LevelSequence::PhaseChanged().Add([this](Phase* phase) { OnPhaseChanged(phase); }, this);
}

void ResultScreensStandIn::OnDisabled() {
    LevelSequence::PhaseChanged().Remove(_phaseChanged);
}

void ResultScreensStandIn::OnUpdate() {
    if (!_retryRequested) return;
    // Cleared before the phase is checked, so a request made outside the defeat phase is dropped
    // and cannot restart a later level.
    _retryRequested = false;
    LevelSequence* sequence = _sequence ? _sequence.Get() : LevelSequence::Instance();
    if (!sequence || WayOf(sequence->Current()) != Way::Defeat) return;
    // Without this step the routine started by the defeat would still act after its wait and begin
    // the level a second time.
    ++_changes; // the wait under way lapses
    Act(Way::Defeat);
}

// Returns false, with the title untouched, for a phase that has no way switched on. The balances
// are read at the moment of the call, and snprintf cuts a line that is too long for the detail
// buffer.
bool ResultScreensStandIn::Describe(const Phase* phase, Screen& screen) const {
    const CurrencyGems* gems = CurrencyGems::Instance();
    const int gemBalance = gems ? gems->Currency() : 0;
    const int keys = KeyBalance();
    screen.detail[0] = '\0';
    switch (WayOf(phase)) {
    case Way::None:
        return false;
    case Way::Victory:
        screen.title = "Level complete";
        std::snprintf(screen.detail, sizeof screen.detail, "Gems %d   Keys %d saved", gemBalance, keys);
        return true;
    case Way::Defeat:
        screen.title = "Defeated";
        std::snprintf(screen.detail, sizeof screen.detail, "The level starts again");
        return true;
    case Way::Rewards:
        screen.title = "Chest room";
        std::snprintf(screen.detail, sizeof screen.detail, "%d %s open %d %s", keys,
                      keys == 1 ? "key" : "keys", keys, keys == 1 ? "chest" : "chests");
        return true;
    case Way::Progress: {
        screen.title = "Progress";
        const UI_ProgressPhase* progress = ProgressScreen();
        const Unlockable* unlockable = progress ? progress->GetUnlockable().get() : nullptr;
        // An unlockable can only come from a progress screen, so progress is not null in this
        // branch. At 40 percent with 20 to come, the line ends in "40% (+20%)".
        if (unlockable)
            std::snprintf(screen.detail, sizeof screen.detail, "Gems %d   %s %d%% (+%d%%)", gemBalance,
                          unlockable->Name.c_str(), unlockable->GetProgression(),
                          progress->ProgressionAmount());
        else
            std::snprintf(screen.detail, sizeof screen.detail, "Gems %d   everything unlocked", gemBalance);
        return true;
    }
    case Way::Report:
        screen.title = "Level report";
        // With 2 keys the line reads "Keys 2 of 3 for the chest room"; from 3 on it says the room
        // is open, the same limit Act uses.
        if (keys >= CHEST_KEYS)
            std::snprintf(screen.detail, sizeof screen.detail, "Gems %d   Keys %d: the chest room is open",
                          gemBalance, keys);
        else
            std::snprintf(screen.detail, sizeof screen.detail, "Gems %d   Keys %d of %d for the chest room",
                          gemBalance, keys, CHEST_KEYS);
        return true;
    }
    return false;
}

ResultScreensStandIn::Way ResultScreensStandIn::WayOf(const Phase* phase) const {
    if (!phase) return Way::None;
    // typeid compares the exact class, so a phase derived from one of these does not match. The
    // null test has to come first, because typeid on a null pointer's target throws. A phase whose
    // flag is off gives None and is left to run by itself.
    const std::type_info& type = typeid(*phase);
    if (_ways.victory && type == typeid(VictoryPhase)) return Way::Victory;
    if (_ways.defeat && type == typeid(DefeatPhase)) return Way::Defeat;
    if (_ways.rewards && type == typeid(RewardsPhase)) return Way::Rewards;
    if (_ways.progress && type == typeid(ProgressPhase)) return Way::Progress;
    if (_ways.report && type == typeid(ReportPhase)) return Way::Report;
    return Way::None;
}

void ResultScreensStandIn::OnPhaseChanged(Phase* phase) {
    // Every announcement counts as a new change, so a wait begun for an earlier one lapses.
    const std::uint64_t change = ++_changes;
    const Way way = WayOf(phase);
    // A phase without a way starts no routine, but its announcement has already outdated any wait
    // still running.
    if (way != Way::None) StartRoutine(LeadOn(way, change));
}

// Both arguments are taken by value, so they stay valid across the wait. If a wait began as change
// 5 and another phase was announced meanwhile, _changes is 6 and the routine ends without acting.
Engine::Routine ResultScreensStandIn::LeadOn(Way way, std::uint64_t change) {
    co_await Engine::Wait(_wait);
    if (change != _changes) co_return; // the game moved on by itself meanwhile
    Act(way);
}

void ResultScreensStandIn::Act(Way way) {
    LevelSequence* sequence = _sequence ? _sequence.Get() : LevelSequence::Instance();
    LevelManager* manager = _manager ? _manager.Get() : LevelManager::Instance();
    if (!sequence || !manager) return;
    switch (way) {
    case Way::None:
        break;
    case Way::Victory:
        // Gems and keys are stored before the next state is chosen. With 3 keys the chest room
        // follows, with 2 the progress phase.
        if (CurrencyGems* gems = CurrencyGems::Instance()) gems->Save();
        if (CurrencyKeys* keys = CurrencyKeys::Instance()) keys->Save();
        if (KeyBalance() >= CHEST_KEYS)
            sequence->SetState<RewardsPhase>();
        else
            sequence->SetState<ProgressPhase>();
        break;
    case Way::Defeat:
        if (UI_Defeat* screen = _defeatScreen.Get()) screen->Retry();
        manager->Begin();
        break;
    case Way::Rewards: {
        // The whole balance is spent, so 4 keys also become 0. It has to be zeroed before moving
        // on, or the next check against CHEST_KEYS would open the chest room again with the same
        // keys.
        if (CurrencyKeys* keys = CurrencyKeys::Instance()) {
            keys->SetAndInvoke(0);
            keys->Save();
        }
        const Unlockables* unlockables = Unlockables::Instance();
        // With nothing left to unlock the progress phase is passed over and the next level starts
        // directly.
        if (unlockables && unlockables->GetNextUnlockable())
            sequence->SetState<ProgressPhase>();
        else
            manager->GoToNextLevel();
        break;
    }
    case Way::Progress:
        ClaimProgress();
        break;
    case Way::Report:
        if (KeyBalance() >= CHEST_KEYS)
            sequence->SetState<RewardsPhase>();
        else
            manager->GoToNextLevel();
        break;
    }
}

// Looked up afresh on each call through the sequence and its progress state; null if either is
// missing or the state has no screen.
UI_ProgressPhase* ResultScreensStandIn::ProgressScreen() const {
    LevelSequence* sequence = _sequence ? _sequence.Get() : LevelSequence::Instance();
    ProgressPhase* phase = sequence ? sequence->GetState<ProgressPhase>() : nullptr;
    return phase ? phase->UI_Progress() : nullptr;
}

void ResultScreensStandIn::ClaimProgress() {
    UI_ProgressPhase* screen = ProgressScreen();
    const std::shared_ptr<Unlockable> unlockable = screen ? screen->GetUnlockable() : nullptr;
    const Level* level = _manager ? _manager->Level().get() : nullptr;
    const bool bonus = level && level->IsBonusLevel();
    // A bonus level fills the bar whatever the progress. Otherwise the gain of this level is added
    // first: if the full mark were 100, 80 + 20 would fill it and 70 + 20 would not. An unlockable
    // implies a screen, so screen is not null where it is used here.
    const bool fills =
        unlockable && !unlockable->IsUnlocked() &&
        (bonus || unlockable->GetProgression() + screen->ProgressionAmount() >= Unlockable::FULL_PROGRESSION);
    if (!fills) {
        FinishProgress(false);
        return;
    }
    if (screen->IsFreeUnlock()) {
        unlockable->Unlock();
        FinishProgress(false);
        return;
    }
    // The unlock screen's claim by video, the choice a player takes by default; a video that is not
    // watched to its end skips the unlockable.
    const Engine::Ref<ResultScreensStandIn> self(this);
    // Callbacks may arrive long after the call. They compare this number to drop out if the game
    // has moved on, hold a handle in case the component is gone, and share ownership of the
    // unlockable to keep it alive.
    const std::uint64_t change = _changes;
    Engine::RewardedVideoCallbacks callbacks;
    callbacks.onRewarded = [self, change, unlockable, bonus] {
        ResultScreensStandIn* standIn = self.Get();
        if (!standIn || change != standIn->_changes) return;
        // Read by EndUnlockVideo when the video closes, to tell a watched video from an abandoned
        // one.
        standIn->_unlockRewarded = true;
        unlockable
            ->SetWatchedAd(); // stored before the unlock: an interrupted claim completes at the next load
        unlockable->Unlock();
        if (!bonus) standIn->GoToNextUnlockable();
    };
    callbacks.onClosed = [self, change, unlockable, bonus] {
        ResultScreensStandIn* standIn = self.Get();
        if (!standIn || change != standIn->_changes) return;
        standIn->EndUnlockVideo(*unlockable, bonus);
    };
    // Copied after onClosed is filled in. A video that could not be shown thus ends like one
    // closed without a reward.
    callbacks.onShowFailed = callbacks.onClosed;
    // Cleared before the video is requested; a true left from an earlier claim would make an
    // unwatched video count as watched.
    _unlockRewarded = false;
    Engine::AdService::Of(GetScene())
        .ShowRewardedVideo(Ads::RewardedPlacements::MonsterUnlocked(unlockable->Name), std::move(callbacks));
}

// Only the skipped case resets the unlockable and moves to the next one. After a reward onRewarded
// has already moved on, and doing it here too would pass over one. On a bonus level neither of
// them advances.
void ResultScreensStandIn::EndUnlockVideo(Unlockable& unlockable, bool bonus) {
    const bool skipped = !_unlockRewarded;
    if (skipped) {
        unlockable.Reset();
        if (!bonus) GoToNextUnlockable();
    }
    FinishProgress(skipped);
}

void ResultScreensStandIn::GoToNextUnlockable() {
    if (Unlockables* unlockables = Unlockables::Instance())
        if (const auto& save = unlockables->GetPlayerSave()) save->GoToNextUnlockable();
}

// Every path of the claim ends here: not filled, unlocked free, or after the video. The screen is
// told the outcome before the level changes, and the next level starts even if there is no screen.
void ResultScreensStandIn::FinishProgress(bool skipped) {
    if (UI_ProgressPhase* screen = ProgressScreen()) {
        screen->SetClaimedMonster();
        screen->SetClaimed(skipped);
    }
    LevelManager* manager = _manager ? _manager.Get() : LevelManager::Instance();
    if (manager) manager->GoToNextLevel();
}

} // namespace Morvane
