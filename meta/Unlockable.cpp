/*
 * Holds one unlockable's progress, unlock flag and video count as observable values, and its
 * riding and presentation flags as plain integers in the settings store. Initialize must run
 * first: before it, and again after Release, reads give 0 or false and store writes are dropped. A
 * full bar does not unlock by itself; Unlock sets the flag, and the flag decides what IsUnlocked,
 * Save and the watch-count handler do. Ride and Unride pass through the progression manager, which
 * keeps riding exclusive.
 */
#include "meta/Unlockable.h"

#include "flow/SaveData.h"
#include "meta/MetaAssets.h"
#include "meta/UnlockableEvent.h"
#include "meta/Unlockables.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>

namespace Morvane {

int Unlockable::Price() const {
    if (overrideRarityPrice) return price;
    const Game::Meta::MetaAssets* meta = Game::Meta::MetaAssets::Instance();
    const Game::Meta::RarityData* data = meta ? meta->FindRarity(rarity) : nullptr;
    return data ? data->price : 0;
}

int Unlockable::GetStored(const std::string& key) const {
    return _store ? _store->GetInt(key, 0) : 0;
}

void Unlockable::Store(const std::string& key, int value) {
    if (_store) _store->SetInt(key, value);
}

void Unlockable::SetProgression(int value) const {
    if (_progression) _progression->Set(value);
}

int Unlockable::GetProgression() const {
    int value = 0;
    return _progression && _progression->TryGet(value) ? value : 0;
}

// The cap applies to the sum: 95 plus 10 gives min(105, 100) = 100. Reaching 100 only makes
// CanBeUnlocked true; the flag stays as it was.
void Unlockable::AddProgression(int p) {
    SetProgression(std::min(GetProgression() + p, FULL_PROGRESSION));
}

// The flag is the authority and progress follows it, so this const read can write progress.
bool Unlockable::IsUnlocked() const {
    bool unlocked = false;
    if (!_justUnlocked || !_justUnlocked->TryGet(unlocked)) return false;
    if (unlocked && GetProgression() < FULL_PROGRESSION) SetProgression(FULL_PROGRESSION);
    return unlocked;
}

bool Unlockable::CanBeUnlocked() const {
    return GetProgression() >= FULL_PROGRESSION && !IsUnlocked();
}

// The price is tested first because it is the divisor. With a price of 120, 30 gems give 0.25 and
// 200 gems are clamped to 1.
float Unlockable::GetPercentage(int currency) const {
    const int cost = Price();
    if (cost == 0) return 0.0f;
    return std::clamp(static_cast<float>(currency) / static_cast<float>(cost), 0.0f, 1.0f);
}

void Unlockable::SetWatchedAd() {
    Store(_watchedAdName, 1);
    WatchedAd = true;
}

void Unlockable::SetWatchedAnimation() {
    WatchedUnlockedAnimation = true;
    Store(_watchedUnlockAnimation, 1);
}

void Unlockable::Initialize(Engine::SettingsStore& store) {
    _store = &store;
    _rideSave = Name + RIDE_NAME;
    _watchedAdName = Name + UNLOCKABLE_WATCHED_AD_NAME;
    _watchedUnlockAnimation = Name + UNLOCKABLE_WATCHED_UNLOCKED_ANIMATION;
    // A start of the game is a fresh run: nothing of an earlier scene's run carries over.
    WatchedAd = WatchedUnlockedAnimation = Riding = WasRiding = PreviousUnlocked = false;

    // Fresh values each start, so a value never writes to the settings of an earlier scene.
    _progression = std::make_unique<Engine::ObservableValue<int>>(ProgressionKey());
    _justUnlocked = std::make_unique<Engine::ObservableValue<bool>>(UnlockedKey());
    _watchedRv = std::make_unique<Engine::ObservableValue<int>>(WatchedRvKey());
    // The values are registered before the checks below, which read them and may write repairs
    // back.
    SaveData::RegisterSavedDataAccessor(store, *_justUnlocked, false);
    SaveData::RegisterSavedDataAccessor(store, *_progression, 0);
    SaveData::RegisterSavedDataAccessor(store, *_watchedRv, 0);

    // A damaged store may hold anything: progress outside 0..100 and a negative count are put right.
    if (const int stored = _progression->Get(); stored < 0 || stored > FULL_PROGRESSION)
        _progression->Set(std::clamp(stored, 0, FULL_PROGRESSION));
    if (_watchedRv->Get() < 0) _watchedRv->Set(0);
    // A bar that filled but was never turned into an unlock starts over.
    bool unlocked = false;
    if (_justUnlocked->TryGet(unlocked) && !unlocked && GetProgression() >= FULL_PROGRESSION)
        SetProgression(0);
    // The check keeps an item that is already unlocked from raising the catalogue's event again at
    // each start.
    if (isAlwaysUnlocked && !IsUnlocked()) Unlock();
    if (unlockMode == Game::Meta::AssetUnlockMode::RewardVideo && !_watchedRv->Key().empty()) {
        _watchedRv->OnValueChanged().RemoveOwner(this);
        _watchedRv->OnValueChanged().Add([this](int count) { OnWatchCountChanged(count); }, this);
        // The stored count, read once more now that it is followed: one that already reaches the
        // goal (its unlock was lost) unlocks at once.
        OnWatchCountChanged(_watchedRv->Get());
    }
}

// Destroying the values also drops the handlers on them. Pointers taken earlier from Progression,
// JustUnlocked or WatchedRv dangle after this, and after a new Initialize too.
void Unlockable::Release() {
    _store = nullptr;
    _progression.reset();
    _justUnlocked.reset();
    _watchedRv.reset();
}

// The count is read from the value, not the argument. With a goal of 3, counts 1 and 2 do nothing,
// 3 unlocks, and 4 is ignored because the flag is set.
void Unlockable::OnWatchCountChanged(int) {
    if (_watchedRv && !IsUnlocked() && _watchedRv->Get() >= rvCountToUnlock) Unlock();
}

// Progress and flag are set before the event, so its listeners already see an unlocked item.
// Calling this on an unlocked item raises the event again.
void Unlockable::Unlock() {
    SetProgression(FULL_PROGRESSION);
    if (_justUnlocked) _justUnlocked->Set(true);
    WatchedUnlockedAnimation = true;
    Store(_watchedUnlockAnimation, 1);
    Store(Name, 1);
    Game::Meta::MetaAssets* meta = Game::Meta::MetaAssets::Instance();
    if (meta && meta->onItemUnlocked) meta->onItemUnlocked->Raise(shared_from_this());
}

void Unlockable::Save() {
    // Read before the next line overwrites the key.
    PreviousUnlocked = GetStored(Name) == 1;
    Store(Name, IsUnlocked() ? 1 : 0);
}

void Unlockable::Load() {
    WatchedUnlockedAnimation = GetStored(_watchedUnlockAnimation) == 1;
    Riding = GetStored(_rideSave) == 1;
    WatchedAd = GetStored(_watchedAdName) == 1;
    // Riding unrides the others and stores 0 for them, so if two were stored as ridden, the first
    // to load keeps the ride.
    if (Riding) Ride();
    if ((GetStored(Name) == 1 || WatchedAd) && !IsUnlocked()) Unlock();
}

void Unlockable::Reset() {
    SetProgression(0);
    if (_justUnlocked) _justUnlocked->Set(false);
    // Comes after the clearing above, so an always-unlocked item ends with progress 100 and its
    // flag set.
    if (isAlwaysUnlocked) Unlock();
    if (unlockMode == Game::Meta::AssetUnlockMode::RewardVideo && _watchedRv && !_watchedRv->Key().empty())
        _watchedRv->Set(0);
    PreviousUnlocked = Riding = WatchedAd = WatchedUnlockedAnimation = false;
}

void Unlockable::Ride() {
    Riding = true;
    const std::shared_ptr<Unlockable> self = shared_from_this();
    if (Unlockables* manager = Unlockables::Instance()) {
        manager->UnrideAllExcept(*this);
        manager->InvokeRidingThis(self);
    }
    _onRiding.Raise();
    Store(_rideSave, 1);
}

void Unlockable::Unride() {
    // Taken before Riding is cleared. The manager's listeners still see Riding as true, while this
    // item's own stop event fires with it false, even if it was not ridden.
    WasRiding = Riding;
    if (WasRiding)
        if (Unlockables* manager = Unlockables::Instance()) manager->InvokeUnride();
    Riding = false;
    Store(_rideSave, 0);
    _onStopRiding.Raise();
}

void Unlockable::SaveRiding() {
    Store(_rideSave, Riding ? 1 : 0);
}

void Unlockable::ForgetStoredFlags() {
    Store(Name, 0);
    Store(_rideSave, 0);
    Store(_watchedAdName, 0);
    Store(_watchedUnlockAnimation, 0);
}

} // namespace Morvane
