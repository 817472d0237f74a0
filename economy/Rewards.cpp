/*
 * Draws a chest room, keeps it in stored settings and pays out its chests. SetAwards takes the
 * templates and rebuilds the stored room, Initialize draws a new one over it, and Claim pays a
 * single slot. A slot looks up a template index in the order, and the amount and flag are stored
 * under that index, not under the slot.
 */
#include "economy/Rewards.h"

#include "economy/CurrencyGems.h"
#include "flow/Debugger.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/service/ServiceTrace.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Morvane {

void GemReward::Initialize(Engine::SettingsStore& settings, int index) {
    _index = index;
    _amountName = GEM_REWARD_AMOUNT + std::to_string(index);
    _claimedName = GEM_REWARD_CLAIMED + std::to_string(index);
    Load(settings);
}

void GemReward::Restart(Engine::SettingsStore& settings, int amount) {
    _claimed = false;
    _amount = amount;
    Save(settings);
}

void GemReward::Claim(Engine::SettingsStore& settings) {
    _claimed = true;
    Save(settings);
}

void GemReward::Load(Engine::SettingsStore& settings) {
    _amount = settings.GetInt(_amountName, 0);
    // A damaged store must not pay a negative amount or take gems away.
    if (_amount < 0) _amount = 0;
    // Only a stored 1 counts as claimed; a missing or different value leaves the reward unclaimed.
    _claimed = settings.GetInt(_claimedName, 0) == 1;
}

void GemReward::Save(Engine::SettingsStore& settings) const {
    settings.SetInt(_amountName, _amount);
    settings.SetInt(_claimedName, _claimed ? 1 : 0);
}

void Rewards::SetAwards(std::vector<GemReward> templates) {
    _awards = std::move(templates);
    // A different count only warns, since the code below sizes everything by the templates it was
    // given.
    if (_awards.size() != COUNT)
        Debugger::Logger<WarningLogger>().Log("The Number Of Rewards Is Not Equal To 9. Must Fix.",
                                              &Object());
    Load();
}

void Rewards::Load() {
    const int n = static_cast<int>(_awards.size());
    _indexes.assign(_awards.size(), 0);
    _rewards.assign(_awards.size(), GemReward{});
    // A stored order that is no permutation of the templates (a damaged store, fewer templates
    // than before) would show one chest twice: the identity order is used instead.
    std::vector<bool> seen(_awards.size(), false);
    bool valid = true;
    for (int i = 0; i < n; ++i) {
        // A missing entry falls back to its own slot number, so a store with no order at all reads
        // as the identity and passes as valid.
        const int index = Settings().GetInt(REWARD_INDEX + std::to_string(i), i);
        if (index < 0 || index >= n || seen[static_cast<std::size_t>(index)]) {
            valid = false;
            break;
        }
        seen[static_cast<std::size_t>(index)] = true;
        _indexes[static_cast<std::size_t>(i)] = index;
    }
    for (int i = 0; i < n; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // One bad entry drops the whole order, even the entries already accepted: with three
        // templates, a stored 2, 2, 0 fails at slot 1 and becomes 0, 1, 2.
        if (!valid) _indexes[slot] = i;
        _rewards[slot] = _awards[static_cast<std::size_t>(_indexes[slot])];
        _rewards[slot].Initialize(Settings(), _indexes[slot]);
    }
}

void Rewards::Save() {
    for (std::size_t i = 0; i < _indexes.size(); ++i)
        Settings().SetInt(REWARD_INDEX + std::to_string(i), _indexes[i]);
}

void Rewards::Initialize() {
    // A generator of its own for the shuffle, seeded from the run's source so a seed repeats.
    Engine::Random shuffle(GetRandom().NextUInt());
    const std::size_t n = _indexes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double r = static_cast<double>(shuffle.NextUInt()) / 4294967296.0; // [0, 1)
        // Slot i swaps with one of the n - i slots from i onwards: with n = 9, i = 2 and r = 0.5,
        // j is 2 + 3 = 5.
        const std::size_t j = i + static_cast<std::size_t>(r * static_cast<double>(n - i));
        std::swap(_indexes[i], _indexes[j < n ? j : n - 1]);
    }
    Save();
    nlohmann::ordered_json amounts = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < n; ++i) {
        const GemReward& source = _awards[static_cast<std::size_t>(_indexes[i])];
        _rewards[i] = source;
        // This has to come before Restart, because it sets the index and the setting names that
        // Restart saves under.
        _rewards[i].Initialize(Settings(), _indexes[i]);
        _rewards[i].Restart(Settings(), GetRandom().Range(source.Min(), source.Max()));
        amounts.push_back(_rewards[i].Amount());
    }
    nlohmann::ordered_json line;
    line["event"] = "room";
    line["indexes"] = _indexes;
    line["amounts"] = std::move(amounts);
    Engine::ServiceTrace::Of(GetScene()).Write("chest", line);
    // Raised last, so listeners find the order, the amounts and the cleared flags already in
    // place.
    _onInitialized.Raise();
}

int Rewards::BestSlot() const {
    int best = -1;
    for (std::size_t i = 0; i < _rewards.size(); ++i)
        if (best < 0 || _rewards[i].Amount() >= _rewards[static_cast<std::size_t>(best)].Amount())
            best = static_cast<int>(i);
    return best;
}

bool Rewards::Claim(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_rewards.size())) return false;
    GemReward& reward = _rewards[static_cast<std::size_t>(slot)];
    // The flag is read back with the room, so a chest claimed before a reload is refused here too.
    if (reward.Claimed()) return false;
    if (CurrencyGems* gems = CurrencyGems::Instance()) {
        gems->IncreaseAndInvoke(reward.Amount());
        gems->Save();
    }
    reward.Claim(Settings());
    nlohmann::ordered_json line;
    line["event"] = "opened";
    line["slot"] = slot;
    line["index"] = reward.Index();
    line["gems"] = reward.Amount();
    Engine::ServiceTrace::Of(GetScene()).Write("chest", line);
    return true;
}

} // namespace Morvane
