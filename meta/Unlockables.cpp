/*
 * Runs the collection for a scene: it binds the catalogue and the player save to the scene's
 * settings, then builds the list and name lookup behind the queries and bulk operations.
 * Unlockables call back into it when ridden or unridden, and it passes that on through its own
 * events. While a service trace is active, it also writes these changes as JSON lines. A duplicate
 * instance skips set-up, subscribing and release.
 */
#include "meta/Unlockables.h"

#include "ads/DVR.h"
#include "flow/Debugger.h"
#include "meta/MetaAssets.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "meta/UnlockableEvent.h"
#include "platform/core/Scene.h"
#include "platform/service/ServiceTrace.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Morvane {

Unlockables::Unlockables() = default;
Unlockables::~Unlockables() = default;

void Unlockables::OnCreated() {
    SingletonBase<Unlockables>::OnCreated();
    if (IsDuplicate()) return;
    Initialize();
}

// The catalogue is bound first, because FollowForTrace finds no observable values on an unbound
// unlockable.
void Unlockables::Initialize() {
    Engine::SettingsStore& store = Settings();
    if (metaAssets)
        metaAssets->Initialize(store, static_cast<int>(DVR::Of(GetScene()).SHOP_RV_MORE_GEMS_AMOUNT));
    if (playerSave) {
        // A player save with its own catalogue keeps it; otherwise it takes this one before its
        // Initialize runs.
        if (!playerSave->metaAssets) playerSave->metaAssets = metaAssets;
        playerSave->Initialize(store);
    }
    _unlockablesList = metaAssets ? metaAssets->Characters() : UnlockableList{};
    // Later loops dereference entries without a null check and rely on this removal.
    std::erase(_unlockablesList, nullptr);
    _dictionary.clear();
    // Keyed by display Name, so Get does not find an item by its asset name where the two differ.
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        if (unlockable) _dictionary.emplace(unlockable->Name, unlockable);
    // Tells OnDestroyed that there is a binding to release.
    _initialized = true;
    FollowForTrace();
}

void Unlockables::OnEnabled() {
    if (IsDuplicate()) return;
    // This event is reached through the class, not an object, and the callback captures this
    // manager, so the subscription is kept for OnDisabled to remove.
    _reports = OnDeathUnlockableResponse::OnUnlocked().Add(
        [this](const std::shared_ptr<Unlockable>& unlockable) { Report(unlockable); }, this);
    if (metaAssets && metaAssets->onItemUnlocked)
        metaAssets->onItemUnlocked->Subscribe(
            [this](const std::shared_ptr<Unlockable>& unlockable) {
                if (!unlockable || !Tracing()) return;
                nlohmann::ordered_json line;
                line["event"] = "unlocked";
                line["unlockable"] = unlockable->AssetName();
                line["name"] = unlockable->Name;
                Engine::ServiceTrace::Of(GetScene()).Write("unlock", line);
            },
            this);
}

void Unlockables::OnDisabled() {
    OnDeathUnlockableResponse::OnUnlocked().Remove(_reports);
    // The event asset outlives the scene: this manager's subscription goes with it.
    if (metaAssets && metaAssets->onItemUnlocked) metaAssets->onItemUnlocked->UnsubscribeOwner(this);
}

void Unlockables::OnDestroyed() {
    if (IsDuplicate() || !_initialized) return;
    // This callback captures the manager, so it must go before the manager does. Those on the
    // unlockables' own values are destroyed with the values in Unlockable::Release.
    if (playerSave) playerSave->NextUnlockableCharacter().OnValueChanged().RemoveOwner(this);
    if (metaAssets) metaAssets->Release(Settings());
}

// Callers test this before building a line, so no JSON is made while tracing is off.
bool Unlockables::Tracing() const {
    const Engine::ServiceTrace* trace = GetScene().FindService<Engine::ServiceTrace>();
    return trace && trace->Active();
}

void Unlockables::FollowForTrace() {
    for (const std::shared_ptr<Unlockable>& shared : _unlockablesList) {
        // The callbacks capture a raw pointer because they live inside values the unlockable owns;
        // a shared_ptr there would form an ownership cycle.
        Unlockable* unlockable = shared.get();
        if (!unlockable) continue;
        if (Engine::ObservableValue<int>* progress = unlockable->Progression())
            progress->OnValueChanged().Add(
                [this, unlockable](int value) {
                    if (!Tracing()) return;
                    nlohmann::ordered_json line;
                    line["event"] = "progress";
                    line["unlockable"] = unlockable->AssetName();
                    line["progress"] = value;
                    Engine::ServiceTrace::Of(GetScene()).Write("unlock", line);
                },
                this);
        if (Engine::ObservableValue<int>* watched = unlockable->WatchedRv())
            watched->OnValueChanged().Add(
                [this, unlockable](int value) {
                    if (!Tracing()) return;
                    nlohmann::ordered_json line;
                    line["event"] = "videos";
                    line["unlockable"] = unlockable->AssetName();
                    line["watched"] = value;
                    line["needed"] = unlockable->RvCountToUnlock();
                    Engine::ServiceTrace::Of(GetScene()).Write("unlock", line);
                },
                this);
    }
    if (playerSave)
        playerSave->NextUnlockableCharacter().OnValueChanged().Add([this](int index) { TraceNext(index); },
                                                                   this);
}

void Unlockables::TraceNext(int index) {
    if (!Tracing()) return;
    nlohmann::ordered_json line;
    line["event"] = "next";
    line["index"] = index;
    // One branch is a temporary, so the whole expression is one too; the const reference keeps it
    // alive until the method ends.
    const auto& list = metaAssets ? metaAssets->UnlockableCharactersByProgression()
                                  : Game::Meta::MetaAssets::UnlockableList{};
    // The sign is tested before the cast, since -1 would become a huge size_t. In a list of 5,
    // index 4 is the last valid one; 5 and -1 are traced with a null unlockable.
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)])
        line["unlockable"] = list[static_cast<std::size_t>(index)]->AssetName();
    else
        line["unlockable"] = nullptr;
    Engine::ServiceTrace::Of(GetScene()).Write("unlock", line);
}

void Unlockables::Report(const std::shared_ptr<Unlockable>& unlockable) {
    if (!unlockable) return;
    // Set before the event is raised, so listeners can already read it.
    _lastReported = unlockable;
    if (Tracing()) {
        nlohmann::ordered_json line;
        line["event"] = "reported";
        line["unlockable"] = unlockable->AssetName();
        line["unlocked"] = unlockable->IsUnlocked();
        Engine::ServiceTrace::Of(GetScene()).Write("unlock", line);
    }
    _onReported.Raise(unlockable);
}

std::shared_ptr<Unlockable> Unlockables::GetNextUnlockable() const {
    return playerSave ? playerSave->NextUnlockable() : nullptr;
}

// Matches by address, so the argument must be the catalogue's own object. The stored index is its
// position in progression order, the same list TraceNext reads; without a match the save is left
// unchanged.
bool Unlockables::SetNextUnlockable(const Unlockable& unlockable) {
    if (!metaAssets || !playerSave) return false;
    const auto& list = metaAssets->UnlockableCharactersByProgression();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &unlockable) {
            playerSave->NextUnlockableCharacter().Set(static_cast<int>(i));
            return true;
        }
    return false;
}

std::shared_ptr<Unlockable> Unlockables::Get(std::string_view name) const {
    const auto found = _dictionary.find(name);
    return found == _dictionary.end() ? nullptr : found->second;
}

// An unknown name is logged and then counts as locked.
bool Unlockables::IsUnlocked(std::string_view name) const {
    const std::shared_ptr<Unlockable> unlockable = Get(name);
    if (!unlockable) {
        Debugger::Logger<WarningLogger>().Log(
            "Unlockable :: " + std::string(name) + ". Doesn't Exist. Must Fix.", &Object());
        return false;
    }
    return unlockable->IsUnlocked();
}

// Counting goes through IsUnlocked, so it can also raise the progress of items whose flag is set.
int Unlockables::GetUnlockCount() const {
    return static_cast<int>(std::count_if(_unlockablesList.begin(), _unlockablesList.end(),
                                          [](const auto& unlockable) { return unlockable->IsUnlocked(); }));
}

// PreviousUnlocked is filled by Save, so this counts what the store held just before the last
// Save, not the present state.
int Unlockables::GetPreviousUnlockCount() const {
    return static_cast<int>(
        std::count_if(_unlockablesList.begin(), _unlockablesList.end(),
                      [](const auto& unlockable) { return unlockable->PreviousUnlocked; }));
}

// Items that are already unlocked are unlocked again too, which repeats their store writes and
// item-unlocked events.
void Unlockables::UnlockAll() {
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        unlockable->Unlock();
}

// Riders are unridden first because Unlockable::Reset clears Riding without raising stop events.
// The stored flags are cleared before the reset, since an always-unlocked item stores 1 under its
// Name again when reset; the other order would wipe that.
void Unlockables::LockAll() {
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        if (unlockable->Riding) unlockable->Unride();
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        unlockable->ForgetStoredFlags();
    if (metaAssets) metaAssets->Reset();
    if (playerSave) {
        // Done after the reset, so the search and the equipment check work on the newly locked
        // state.
        playerSave->NextUnlockableCharacter().Set(0);
        playerSave->FindNextLockedCharacterIndex();
        playerSave->CheckEquipment();
    }
}

void Unlockables::Save() {
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        unlockable->Save();
}

void Unlockables::Load() {
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        unlockable->Load();
}

bool Unlockables::IsAnyRiding() const {
    return std::any_of(_unlockablesList.begin(), _unlockablesList.end(),
                       [](const auto& unlockable) { return unlockable->Riding; });
}

// Gives the first rider in list order. While Ride is replacing another, both have Riding set until
// the old one is unridden, so a listener to the manager's stop event may get either.
std::shared_ptr<Unlockable> Unlockables::FindAndGetRidable() const {
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        if (unlockable->Riding) return unlockable;
    return nullptr;
}

// A null unlockable is not traced but still reaches the listeners.
void Unlockables::InvokeRidingThis(const std::shared_ptr<Unlockable>& unlockable) {
    if (unlockable && Tracing()) {
        nlohmann::ordered_json line;
        line["event"] = "ride";
        line["unlockable"] = unlockable->AssetName();
        Engine::ServiceTrace::Of(GetScene()).Write("unlock", line);
    }
    _onRide.Raise(unlockable);
}

void Unlockables::InvokeUnride() {
    if (Tracing()) {
        nlohmann::ordered_json line;
        line["event"] = "unride";
        Engine::ServiceTrace::Of(GetScene()).Write("unlock", line);
    }
    _onStopRiding.Raise();
}

// Unride also runs on items that were not ridden. If B replaces A while C is idle, A and C both
// store 0 and raise their own stop events, but the manager's stop event fires once, for A.
void Unlockables::UnrideAllExcept(const Unlockable& except) {
    for (const std::shared_ptr<Unlockable>& unlockable : _unlockablesList)
        if (unlockable.get() != &except) unlockable->Unride();
}

} // namespace Morvane
