/*
 * Runs the screen after a won level: it fills the next monster's progress, offers the unlock when
 * that is full, then lets the player claim the gems or double them with a video. Control passes
 * through _stage, from Filling through an optional Unlock to Buttons, an optional Doubling and
 * Claimed, and taps or rewards outside the expected stage are ignored. Each Show raises _visit;
 * routines keep the number they started with and end when it no longer matches. The fill is only a
 * preview: the monster's progression changes in SetClaimed.
 */
#include "economy/UI_ProgressPhase.h"

#include "economy/Progress.h"
#include "economy/UI_ParticleAttract.h"
#include "economy/UI_Progress.h"

#include "ads/DVR.h"
#include "ads/RemoteConfig.h"
#include "ads/VanticEvents.h"
#include "economy/CurrencyGems.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/SaveData.h"
#include "meta/PlayerSave.h"
#include "meta/UI_MonsterUnlockScreen.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/AdService.h"
#include "platform/service/ObservableValue.h"
#include "platform/service/ServiceTrace.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/UiModels.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Morvane {

namespace {
const Level* LevelJustWon() {
    const LevelManager* manager = LevelManager::Instance();
    return manager ? manager->Level().get() : nullptr;
}

template <typename F> void Report(F&& report) {
    if (VanticEvents* events = VanticEvents::Instance()) report(*events);
}

// Eases out, so a count-up or a fill slows into its end.
float FillEaseOut(float t) {
    // Half the time gives u = 0.5 and a result of 0.75, so most of the way is covered early. The
    // clamp makes a late frame end at exactly 1.
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u;
}
} // namespace

void UI_ProgressPhase::SetParts(const Parts& parts) {
    const bool bound = _buttonsBound;
    // Unbinds while _parts still holds the old buttons, so their listeners are removed from the
    // right objects.
    if (bound) OnDisabled();
    _parts = parts;
    if (bound || Object().ActiveInHierarchy()) OnEnabled();
}

int UI_ProgressPhase::ProgressionAmount() const {
    return static_cast<int>(DVR::Of(GetScene()).PROGRESSION_AMOUNT);
}

bool UI_ProgressPhase::IsFreeUnlock() const {
    const Level* level = LevelJustWon();
    const RemoteConfig* remote = RemoteConfig::Instance();
    // The remote setting wins when there is one; the scene's own value is the fallback.
    const bool withVideo =
        remote ? remote->UnlockBonusLevelBossWithRv() : DVR::Of(GetScene()).UNLOCK_BONUS_LEVEL_BOSS_WITH_RV;
    return level && level->IsBonusLevel() && !withVideo;
}

int UI_ProgressPhase::CollectedGems() const {
    return _collectedGems ? std::max(_collectedGems->Get(), 0) : 0;
}

void UI_ProgressPhase::OnCreated() {
    _hasClaimed = Settings().GetInt(HAS_CLAIMED_PROGRESS_PHASE_NAME, 0) == 1;
    _hasClaimedMonster = Settings().GetInt(HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME, 0) == 1;
}

void UI_ProgressPhase::OnEnabled() {
    if (_buttonsBound) return;
    _buttonsBound = true;
    if (UI_Button* ad = _parts.ad.Get()) _adPressed = ad->OnPressed().Add([this] { TryShowAd(); }, this);
    if (UI_Button* no = _parts.no.Get()) _noPressed = no->OnPressed().Add([this] { SimpleClaim(); }, this);
}

void UI_ProgressPhase::OnDisabled() {
    if (!_buttonsBound) return;
    _buttonsBound = false;
    if (UI_Button* ad = _parts.ad.Get()) ad->OnPressed().Remove(_adPressed);
    if (UI_Button* no = _parts.no.Get()) no->OnPressed().Remove(_noPressed);
    // Also drops the ad listeners, so a disabled screen takes no reward.
    HideButtons();
}

void UI_ProgressPhase::Show() {
    // Makes every routine and pending callback of an earlier showing stale, including those that
    // StopRoutine does not reach.
    ++_visit;
    const Level* level = LevelJustWon();
    const Unlockables* unlockables = Unlockables::Instance();
    // A bonus level brings its own character; other levels work towards the next one in the list,
    // which may be null when there is none.
    if (level && level->IsBonusLevel())
        _unlockable = level->BonusLevelUnlockableCharacter();
    else
        _unlockable = unlockables ? unlockables->GetNextUnlockable() : nullptr;
    _level = level ? level->LevelNumber() : 0;
    _hasClaimed = false;
    _hasClaimedMonster = false;
    _hasSkipped = false;
    _notice = Notice::None;
    // Stores the cleared flags at once, so the claims of an earlier level do not stand for this
    // one.
    Save();
    HideButtons();
    HideUnlockScreen();
    SetShown(_parts.silhouette.Get(), false);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, _level).ptr;
    std::string line = "LEVEL ";
    line.append(text, end);
    SetTextOf(_parts.level.Get(), line);
    StopRoutine(_routine);
    _routine = StartRoutine(ShowRoutine());
    _onShown.Raise();
}

Engine::Routine UI_ProgressPhase::ShowRoutine() {
    const std::uint64_t visit = _visit;
    _stage = Stage::Filling;
    SetShown(_parts.earned.Get(), false);
    const Level* level = LevelJustWon();
    // A bonus level has no fill to show: its character is offered at once, or the screen goes
    // straight to the buttons if there is none or it is already unlocked.
    if (level && level->IsBonusLevel()) {
        if (!_unlockable || _unlockable->IsUnlocked())
            AfterUnlockMonster();
        else
            ShowUnlockOffer();
        co_return;
    }
    if (!_unlockable) {
        AfterUnlockMonster();
        co_return;
    }
    SetShown(_parts.silhouette.Get(), true);
    SetTextOf(_parts.name.Get(), _unlockable->Name);
    ShowModel();
    const int p = _unlockable->GetProgression();
    const int a = ProgressionAmount();
    // With a progression of 80 and a step of 30 the bar runs from 0.8 to 1.0, as the sum 1.1 is
    // capped.
    const float from = static_cast<float>(p) / 100.0f;
    const float to = std::min(static_cast<float>(p + a) / 100.0f, 1.0f);
    if (Progress* progress = _progress.Get()) {
        progress->Total = Unlockable::FULL_PROGRESSION;
        // Holds the count with this level's step already in it, although the unlockable itself has
        // not been given the step yet.
        progress->Current = p + a;
        progress->UpdateProgress();
    }
    SetFill(from);
    for (float t = 0.0f; t < FILL_SECONDS;) {
        co_await Engine::NextFrame();
        // Checked after each wait, since Show may have run meanwhile and put another unlockable in
        // place.
        if (visit != _visit) co_return;
        t += DeltaTime();
        SetFill(from + (to - from) * FillEaseOut(t / FILL_SECONDS));
    }
    // Sets the exact end value: the blend in the loop can be off by a rounding error, and SetFill
    // drops the silhouette only when the fraction reaches 1.
    SetFill(to);
    co_await Engine::Wait(AFTER_FILL_SECONDS);
    if (visit != _visit) co_return;
    // The offer needs a full bar and a monster still locked; otherwise the buttons come next.
    if (p + a < Unlockable::FULL_PROGRESSION || _unlockable->IsUnlocked())
        AfterUnlockMonster();
    else
        ShowUnlockOffer();
}

void UI_ProgressPhase::ShowUnlockOffer() {
    UI_MonsterUnlockScreen* screen = _unlockScreen.Get();
    // With nothing to show, the flow goes on to the buttons; waiting in Unlock for a screen that
    // never answers would strand the player.
    if (!screen || !_unlockable) {
        AfterUnlockMonster();
        return;
    }
    _stage = Stage::Unlock;
    screen->Show(_unlockable, IsFreeUnlock());
}

// The unlock screen's decision is made (claimed, or skipped: then the claim adds no step).
void UI_ProgressPhase::UnlockOver() {
    // A decision counts only while the offer is open, so a late or repeated event cannot restart
    // the button delay.
    if (_stage != Stage::Unlock) return;
    if (const UI_MonsterUnlockScreen* screen = _unlockScreen.Get()) _hasSkipped = screen->HasSkipped();
    HideUnlockScreen();
    AfterUnlockMonster();
}

void UI_ProgressPhase::HideUnlockScreen() {
    if (UI_MonsterUnlockScreen* screen = _unlockScreen.Get()) screen->Hide();
}

void UI_ProgressPhase::SetUnlockScreen(UI_MonsterUnlockScreen* screen) {
    // The subscription belongs to the old screen and has to be removed before the handle changes.
    if (UI_MonsterUnlockScreen* old = _unlockScreen.Get()) old->OnOver().Remove(_unlockOver);
    _unlockScreen = screen;
    if (screen) _unlockOver = screen->OnOver().Add([this] { UnlockOver(); }, this);
}

void UI_ProgressPhase::AfterUnlockMonster() {
    // Set on each path to the buttons, also when no monster was offered or the offer was skipped.
    _hasClaimedMonster = true;
    Save();
    // Leaves the Unlock stage while the buttons are still to come, so the screen's event, taps and
    // rewards are ignored during the delay.
    _stage = Stage::Filling;
    _notice = Notice::None;
    StopRoutine(_routine);
    _routine = StartRoutine(ButtonsAfter(BUTTONS_DELAY, _visit));
}

Engine::Routine UI_ProgressPhase::ButtonsAfter(float seconds, std::uint64_t visit) {
    co_await Engine::WaitRealtime(seconds);
    if (visit != _visit) co_return;
    SetShown(_parts.silhouette.Get(), false);
    // The number is written before its element is shown, so an earlier amount does not flash up.
    SetEarned(CollectedGems());
    SetShown(_parts.earned.Get(), true);
    ShowButtons();
}

void UI_ProgressPhase::ShowButtons() {
    _stage = Stage::Buttons;
    // The ad events are listened to only while the buttons are up; the flag keeps a second call
    // from adding each listener again, which would report things twice.
    if (!_subscribed) {
        Engine::AdService& ads = Engine::AdService::Of(GetScene());
        _rewarded =
            ads.OnRewardedVideoRewarded().Add([this](const Engine::AdReward& r) { AdCompleted(r); }, this);
        _clicked = ads.OnRewardedVideoClicked().Add(
            [](const std::string&) { Report([](VanticEvents& e) { e.RewardTriggered(REWARDED_NAME); }); },
            this);
        _started = ads.OnRewardedVideoStarted().Add(
            [](const std::string&) { Report([](VanticEvents& e) { e.RewardOpened(REWARDED_NAME); }); }, this);
        _failed = ads.OnRewardedVideoShowFailed().Add(
            [this](const std::string&) {
                Report([](VanticEvents& e) { e.RewardFailed(REWARDED_NAME); });
                _notice = Notice::VideoFailed;
            },
            this);
        _closed = ads.OnRewardedVideoClosed().Add(
            [this](const std::string&) {
                // A failure already noted is kept, as its message says more than the close that
                // may follow it.
                if (_notice == Notice::None) _notice = Notice::VideoClosed;
                const int level = _level;
                Report([level](VanticEvents& e) { e.RewardClosed(REWARDED_NAME, level); });
            },
            this);
        _subscribed = true;
    }
    Report([](VanticEvents& e) { e.RewardSuggested(REWARDED_NAME); });
    // The handle is tested first because Object() cannot be asked of a button that is gone;
    // SetShown accepts the null.
    SetShown(_parts.ad.Get() ? &_parts.ad->Object() : nullptr, true);
    SetShown(_parts.no.Get() ? &_parts.no->Object() : nullptr, true);
}

void UI_ProgressPhase::HideButtons() {
    // Called from several places, also when nothing is subscribed, so the flag guards the removal
    // while the buttons are hidden either way.
    if (_subscribed) {
        Engine::AdService& ads = Engine::AdService::Of(GetScene());
        ads.OnRewardedVideoRewarded().Remove(_rewarded);
        ads.OnRewardedVideoClicked().Remove(_clicked);
        ads.OnRewardedVideoStarted().Remove(_started);
        ads.OnRewardedVideoShowFailed().Remove(_failed);
        ads.OnRewardedVideoClosed().Remove(_closed);
        _subscribed = false;
    }
    SetShown(_parts.ad.Get() ? &_parts.ad->Object() : nullptr, false);
    SetShown(_parts.no.Get() ? &_parts.no->Object() : nullptr, false);
}

void UI_ProgressPhase::TryShowAd() {
    if (_stage != Stage::Buttons) return;
    Engine::AdService& ads = Engine::AdService::Of(GetScene());
    if (ads.Current()) return; // a video is already under way
    // Cleared for the new attempt, otherwise an old failure would keep the close handler from
    // setting its own notice.
    _notice = Notice::None;
    ads.ShowRewardedVideo();
}

void UI_ProgressPhase::SimpleClaim() {
    if (_stage != Stage::Buttons) return;
    // Comes before the trace, so the line holds the progression with this level's step included.
    SetClaimed();
    HideButtons();
    Trace("claim", CollectedGems());
    Claim();
}

void UI_ProgressPhase::AdCompleted(const Engine::AdReward&) {
    // Accepts one reward per showing of the buttons: DoubleGemsAndStartAnimate moves the stage on,
    // so a repeated event cannot double again.
    if (_stage != Stage::Buttons) return;
    // Progress and flags are stored before the count-up starts, so closing the game during the
    // animation does not lose the step.
    SetClaimed();
    HideButtons();
    if (!_finishedWatchingAd) {
        Report([](VanticEvents& e) { e.RewardFirstTakenEver(REWARDED_NAME); });
        _finishedWatchingAd = true;
    }
    const int level = _level;
    Report([level](VanticEvents& e) { e.RewardTaken(REWARDED_NAME, level); });
    DoubleGemsAndStartAnimate();
}

void UI_ProgressPhase::DoubleGemsAndStartAnimate() {
    _stage = Stage::Doubling;
    const int gems = CollectedGems();
    Trace("doubled", gems);
    StopRoutine(_routine);
    // Doubles in 64 bits and caps at the largest int: 1,500,000,000 gems would make 3,000,000,000,
    // which becomes 2,147,483,647.
    _routine = StartRoutine(CountUp(
        gems,
        static_cast<int>(std::min<std::int64_t>(std::int64_t{gems} * 2, std::numeric_limits<int>::max())),
        _visit));
}

Engine::Routine UI_ProgressPhase::CountUp(int from, int to, std::uint64_t visit) {
    for (float t = 0.0f; t < COUNT_UP_SECONDS;) {
        co_await Engine::NextFrame();
        if (visit != _visit) co_return;
        t += DeltaTime();
        const float k = FillEaseOut(t / COUNT_UP_SECONDS);
        // Counting from 40 to 80, half the time gives k = 0.75 and shows 70. The blend is done in
        // double because a float cannot hold every large int exactly.
        SetEarned(static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * k)));
    }
    SetEarned(to);
    // The extra gems go into the balance, counting up, and are saved at its end; then on.
    const int extra = to - from;
    // The balance animation may outlast this screen, so its callback holds a handle it can test
    // instead of a bare this.
    const Engine::Ref<UI_ProgressPhase> self(this);
    CurrencyGems* gems = CurrencyGems::Instance();
    if (!gems) {
        Claim();
        co_return;
    }
    if (UI_ParticleAttract* burst = _burst.Get(); burst && burst->Object().ActiveInHierarchy()) {
        // Paid and saved at once; the screen's counter counts them as the burst's gems land.
        gems->IncreaseAndInvoke(extra);
        gems->Save();
        burst->Carry(extra);
        burst->Play(BURST_ATTRACT_DELAY);
        // The next level has to wait until the burst is idle, or the scene would move on with gems
        // still in the air.
        while (burst->CurrentState() != GemAttraction::State::Idle) {
            co_await Engine::NextFrame();
            if (visit != _visit) co_return;
        }
        // A moment to see the counter reach its new balance.
        co_await Engine::Wait(AFTER_BURST_SECONDS);
        if (visit == _visit) Claim();
        co_return;
    }
    gems->AnimateIncreaseAndInvoke(extra, BALANCE_SECONDS, [self, visit, gems] {
        // Saved before the screen is looked at, so the gems are kept even if the screen is gone or
        // was shown again; only the step to the next level depends on it.
        gems->Save();
        UI_ProgressPhase* screen = self.Get();
        if (screen && visit == screen->_visit) screen->Claim();
    });
}

void UI_ProgressPhase::SetBurst(UI_ParticleAttract* burst) {
    _burst = burst;
}

void UI_ProgressPhase::SetProgress(Progress* progress, UI_Progress* label) {
    _progress = progress;
    _progressLabel = label;
}

void UI_ProgressPhase::Claim() {
    // Pays and stores nothing itself: both ways here, the plain claim and the doubled one, have
    // called SetClaimed before.
    _stage = Stage::Claimed;
    if (LevelManager* manager = LevelManager::Instance()) manager->GoToNextLevel();
}

void UI_ProgressPhase::SetClaimed(bool skipped) {
    _hasClaimed = true;
    // The step is added only if neither this call nor the unlock screen was skipped, and not to a
    // monster already unlocked.
    if (_unlockable && !skipped && !_hasSkipped && !_unlockable->IsUnlocked())
        _unlockable->AddProgression(ProgressionAmount());
    // Saved even when no step was added.
    if (_unlockable) _unlockable->Save();
    Save();
}

void UI_ProgressPhase::SetClaimedMonster() {
    _hasClaimedMonster = true;
    Save();
}

void UI_ProgressPhase::Reset() {
    _hasClaimed = false;
    _hasClaimedMonster = false;
    Save();
}

void UI_ProgressPhase::Save() {
    // Stored as 1 or 0, matching the comparison with 1 in OnCreated.
    Settings().SetInt(HAS_CLAIMED_PROGRESS_PHASE_NAME, _hasClaimed ? 1 : 0);
    Settings().SetInt(HAS_CLAIMED_MONSTER_PROGRESS_PHASE_NAME, _hasClaimedMonster ? 1 : 0);
}

void UI_ProgressPhase::SetFill(float fraction) {
    if (fraction == _shownFill) return;
    _shownFill = fraction;
    if (Engine::ModelView* model = _parts.model.Get(); model && _unlockable) {
        // Dark at first, nearer its own colour as it fills; whole and lit once full.
        const glm::vec4 dark(0.07f, 0.09f, 0.16f, 1.0f);
        // Runs from 0.15 when empty to 0.75 when full, so a half-filled monster takes 0.45 of the
        // way from dark to its own colour.
        const float k = 0.15f + 0.6f * std::clamp(fraction, 0.0f, 1.0f);
        glm::vec4 colour = dark + (_unlockable->IconColor - dark) * k;
        // Keeps the model opaque whatever alpha the icon colour brings into the blend.
        colour.a = 1.0f;
        model->SetColor(colour);
        model->silhouette = fraction < 1.0f;
    }
    // The label drives its own bar, so the plain fill image is used only when there is no label.
    if (UI_Progress* label = _progressLabel.Get())
        label->SetNumber(fraction);
    else if (Engine::Image* fill = _parts.fill.Get())
        fill->SetFillAmount(fraction);
    char text[16];
    const int percent = static_cast<int>(std::lround(fraction * 100.0f));
    // One character is held back for the percent sign: 0.35 becomes 35 and then "35%".
    char* end = std::to_chars(text, text + sizeof text - 1, percent).ptr;
    *end++ = '%';
    SetTextOf(_parts.percent.Get(), std::string_view(text, static_cast<std::size_t>(end - text)));
}

void UI_ProgressPhase::ShowModel() {
    Engine::ModelView* model = _parts.model.Get();
    if (!model) return;
    const std::shared_ptr<const Engine::Template> recipe =
        _unlockable ? Engine::UiModels::Of(GetScene()).Find(_unlockable->Icon) : nullptr;
    if (recipe) model->SetModel(recipe);
    SetShown(&model->Object(), recipe != nullptr);
    // The lock stands in when no model is found under the icon's name, so one of the two is shown,
    // not both.
    SetShown(_parts.lock.Get(), recipe == nullptr);
}

void UI_ProgressPhase::SetEarned(int earned) {
    // Negative amounts show as 0, and an unchanged number returns before the text is built, which
    // matters as the count-up calls this every frame.
    earned = std::max(earned, 0);
    if (earned == _shownEarned) return;
    _shownEarned = earned;
    char text[16];
    char* end = std::to_chars(text, text + sizeof text, earned).ptr;
    SetTextOf(_parts.earnedText.Get(), std::string_view(text, static_cast<std::size_t>(end - text)));
}

void UI_ProgressPhase::SetShown(Engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void UI_ProgressPhase::Trace(const char* event, int gems) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["level"] = _level;
    line["gems"] = gems;
    // Without an unlockable the line simply lacks these two fields.
    if (_unlockable) {
        line["unlockable"] = _unlockable->Name;
        line["progress"] = _unlockable->GetProgression();
    }
    Engine::ServiceTrace::Of(GetScene()).Write("progress", line);
}

} // namespace Morvane
