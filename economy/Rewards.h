#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace Engine {
class SettingsStore;
}

namespace Morvane {

// One chest's gem reward: an amount drawn in [min, max) when a room is drawn, and whether it was
// claimed. Both live in stored settings under the index of the template it was copied from, so a
// game closed in the chest room shows the same chests again.
class GemReward {
public:
    static constexpr const char* GEM_REWARD_CLAIMED = "GemRewardOpened";
    static constexpr const char* GEM_REWARD_AMOUNT = "GemRewardAmount";

    GemReward() = default;
    GemReward(int min, int max) : _min(min), _max(max) {}

    int Min() const { return _min; }
    int Max() const { return _max; }
    int Amount() const { return _amount; }
    bool Claimed() const { return _claimed; }
    int Index() const { return _index; }

    // Binds the reward to its template index and reads its stored amount and flag.
    void Initialize(Engine::SettingsStore& settings, int index);
    // A new room: unclaimed, with a freshly drawn amount `amount` (in [min, max)); stored.
    void Restart(Engine::SettingsStore& settings, int amount);
    // Marks it claimed and stores it (the gems are paid by the caller).
    void Claim(Engine::SettingsStore& settings);
    void Load(Engine::SettingsStore& settings);
    void Save(Engine::SettingsStore& settings) const;

private:
    int _min = 0;
    int _max = 1;
    int _amount = 0;
    bool _claimed = false;
    int _index = 0;
    std::string _amountName;
    std::string _claimedName;
};

// The chest room's nine rewards: which template fills each slot ("RewardIndex" + slot, a
// permutation drawn for every new room) and the run-time copies in slot order.
class Rewards : public Engine::Component {
public:
    static constexpr const char* REWARD_INDEX = "RewardIndex";
    static constexpr int COUNT = 9;

    // The templates (nine expected); reads the stored room at once.
    void SetAwards(std::vector<GemReward> templates);
    const std::vector<GemReward>& Templates() const { return _awards; }

    // Draws a new room: shuffles the slots, stores them, draws every amount and clears every flag.
    void Initialize();
    // The rewards in slot order.
    std::vector<GemReward>& Awards() { return _rewards; }
    const std::vector<GemReward>& Awards() const { return _rewards; }
    const std::vector<int>& Indexes() const { return _indexes; }
    // The slot of the greatest amount; of equal ones the later slot. -1 for an empty room.
    int BestSlot() const;
    // Pays the reward in `slot` into the gem balance (saved) and stores it claimed. False when
    // there is no such slot or it was claimed already.
    bool Claim(int slot);

    Engine::Event<>& OnInitialized() { return _onInitialized; }

private:
    void Load();
    void Save();

    std::vector<GemReward> _awards;
    std::vector<int> _indexes;
    std::vector<GemReward> _rewards;
    Engine::Event<> _onInitialized;
};

} // namespace Morvane
