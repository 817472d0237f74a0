#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Meta {
class MetaAssets;
class PlayerSave;
} // namespace Game::Meta

namespace Morvane {

class Unlockable;

// The manager of the collection during play. When created it brings the catalogue and the player
// save up (in that order: the save's repairs read the unlockables' stored state), lists every
// unlockable (Land, then Water, then Sky) and maps them by display name, the first of equal names
// winning. From then on it answers which unlockable the level progression works on, loads and saves
// the unlockables' flags at the level boundaries (the level builder loads when created and the
// defeat screen's restart loads; the victory phase saves before the balances), and relays riding:
// riding one unlockable unrides the one before (OnStopRiding) before announcing the new one
// (OnRide).
//
// It also hears every beaten monster's unlock report (a monster's death, or the won boss duel's
// forced report) and passes it on as OnReported. Every unlock, progress change, watched video,
// move of the progression, ride and report is written to the run's trace as kind "unlock":
//   {"event":"unlocked","unlockable":"wolf","name":"Wolf"}
//   {"event":"progress","unlockable":"wolf","progress":40}
//   {"event":"videos","unlockable":"boar","watched":2,"needed":3}
//   {"event":"next","index":3,"unlockable":"bear"}             (none past the end: null)
//   {"event":"ride","unlockable":"wolf"}, {"event":"unride"}
//   {"event":"reported","unlockable":"troll","unlocked":false}
// When the scene ends the catalogue lets go of its stored settings.
class Unlockables : public SingletonBase<Unlockables> {
public:
    using UnlockableList = std::vector<std::shared_ptr<Unlockable>>;
    using UnlockableEventType = Engine::Event<const std::shared_ptr<Unlockable>&>;

    Unlockables();
    ~Unlockables() override;

    // --- editor data (set before the scene starts)
    void SetMetaAssets(std::shared_ptr<Game::Meta::MetaAssets> meta) { metaAssets = std::move(meta); }
    void SetPlayerSave(std::shared_ptr<Game::Meta::PlayerSave> save) { playerSave = std::move(save); }
    const std::shared_ptr<Game::Meta::MetaAssets>& GetMetaAssets() const { return metaAssets; }
    const std::shared_ptr<Game::Meta::PlayerSave>& GetPlayerSave() const { return playerSave; }

    // --- the collection
    const UnlockableList& UnlockablesList() const { return _unlockablesList; }
    // The next unlockable of the level progression, or none when every progression unlockable
    // unlocked by price is unlocked.
    std::shared_ptr<Unlockable> GetNextUnlockable() const;
    // Makes `unlockable` the next one of the progression (testers); false when it is not in the
    // progression list.
    bool SetNextUnlockable(const Unlockable& unlockable);
    // The unlockable of that display name; none for a name no unlockable has.
    std::shared_ptr<Unlockable> Get(std::string_view name) const;
    // Whether the unlockable of that name is unlocked; for an unknown name the warning
    // "Unlockable :: <name>. Doesn't Exist. Must Fix." and false.
    bool IsUnlocked(std::string_view name) const;
    int GetUnlockCount() const;
    // Unlocked as of the last Save.
    int GetPreviousUnlockCount() const;
    int GetTotalCount() const { return static_cast<int>(_unlockablesList.size()); }
    // Unlocks every unlockable (testers).
    void UnlockAll();
    // Locks every unlockable again, forgets its stored flags, unrides it and restarts the
    // progression and the random costs (testers).
    void LockAll();

    // --- level boundaries
    void Save();
    void Load();

    // --- riding
    bool IsAnyRiding() const;
    std::shared_ptr<Unlockable> FindAndGetRidable() const;
    void InvokeRidingThis(const std::shared_ptr<Unlockable>& unlockable);
    void InvokeUnride();
    // Unrides every unlockable of the list but `unlockable`, in list order.
    void UnrideAllExcept(const Unlockable& unlockable);
    UnlockableEventType& OnRide() { return _onRide; }
    Engine::Event<>& OnStopRiding() { return _onStopRiding; }

    // --- the monsters' unlock reports
    UnlockableEventType& OnReported() { return _onReported; }
    // The unlockable of the last report, or none.
    const std::shared_ptr<Unlockable>& LastReported() const { return _lastReported; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Initialize();
    void FollowForTrace();
    void Report(const std::shared_ptr<Unlockable>& unlockable);
    bool Tracing() const;
    void TraceNext(int index);

    std::shared_ptr<Game::Meta::MetaAssets> metaAssets;
    std::shared_ptr<Game::Meta::PlayerSave> playerSave;
    std::map<std::string, std::shared_ptr<Unlockable>, std::less<>> _dictionary;
    UnlockableList _unlockablesList;
    bool _initialized = false;
    std::shared_ptr<Unlockable> _lastReported;
    UnlockableEventType _onRide;
    Engine::Event<> _onStopRiding;
    UnlockableEventType _onReported;
    Engine::Subscription _reports;
};

} // namespace Morvane
