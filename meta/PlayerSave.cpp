/*
 * Keeps four saved integers and resolves them against the catalogue in metaAssets: a position in
 * the progression list and one equipped index per category. Initialize has to run first, since it
 * registers the values with the store and only then repairs them. The progression is a search that
 * rests on the next locked entry; NextUnlockable repeats it while a Price entry is still locked,
 * and GoToNextUnlockable steps past the entry found. Without a catalogue the lookups give null,
 * the progression stays as it is and the selections fall back to 0.
 */
#include "meta/PlayerSave.h"

#include "flow/SaveData.h"
#include "meta/MetaAssets.h"
#include "meta/Unlockable.h"

#include <algorithm>

namespace Game::Meta {

PlayerSave::PlayerSave()
    : _nextUnlockableCharacter(std::make_unique<Engine::ObservableValue<int>>(NEXT_UNLOCKABLE_CHARACTER_KEY)),
      _selectedLandCharacter(
          std::make_unique<Engine::ObservableValueAsset<int>>(SELECTED_LAND_CHARACTER_NAME)),
      _selectedWaterCharacter(
          std::make_unique<Engine::ObservableValueAsset<int>>(SELECTED_WATER_CHARACTER_NAME)),
      _selectedSkyCharacter(
          std::make_unique<Engine::ObservableValueAsset<int>>(SELECTED_SKY_CHARACTER_NAME)) {}

PlayerSave::PlayerSave(std::shared_ptr<MetaAssets> meta) : PlayerSave() {
    metaAssets = std::move(meta);
}

PlayerSave::~PlayerSave() = default;

Engine::ObservableValueAsset<int>& PlayerSave::Selected(UnlockableType type) const {
    switch (type) {
    case UnlockableType::Water:
        return *_selectedWaterCharacter;
    case UnlockableType::Sky:
        return *_selectedSkyCharacter;
    // Land shares the final return, so a value outside the three categories also yields the land
    // selection.
    case UnlockableType::Land:
        break;
    }
    return *_selectedLandCharacter;
}

std::shared_ptr<Morvane::Unlockable> PlayerSave::Equipped(UnlockableType type) const {
    const MetaAssets::UnlockableList* list = metaAssets ? metaAssets->Find(type) : nullptr;
    if (!list) return nullptr;
    // The stored index is only range-checked here; making sure that the entry is unlocked is left
    // to CheckEquipment.
    const int index = Selected(type).Get();
    if (index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

void PlayerSave::Initialize(Engine::SettingsStore& store) {
    // Written once per save object: a second Initialize would add a second writer to each value.
    using Morvane::SaveData;
    SaveData::RegisterSavedDataAccessor(store, *_nextUnlockableCharacter, 0);
    SaveData::RegisterSavedDataBank(store, *_selectedLandCharacter, 0);
    SaveData::RegisterSavedDataBank(store, *_selectedWaterCharacter, 0);
    SaveData::RegisterSavedDataBank(store, *_selectedSkyCharacter, 0);
    FindNextLockedCharacterIndex();
    CheckEquipment();
}

void PlayerSave::FindNextLockedCharacterIndex() {
    if (!metaAssets) return;
    const MetaAssets::UnlockableList& list = metaAssets->UnlockableCharactersByProgression();
    const int count = static_cast<int>(list.size());
    int index = _nextUnlockableCharacter->Get();
    // A negative index (a damaged save) restarts like one past the end.
    if (index >= count || index < 0) index = 0;
    // With five entries of which only 2 is locked, an index of 5 restarts at 0 and stops at 2,
    // while an index of 3 runs on to 5. Null entries are passed over.
    while (index < count) {
        Morvane::Unlockable* entry = list[static_cast<std::size_t>(index)].get();
        if (entry && !entry->IsAlwaysUnlocked() && !entry->IsUnlocked()) break;
        ++index;
    }
    _nextUnlockableCharacter->Set(index);
}

std::shared_ptr<Morvane::Unlockable> PlayerSave::NextUnlockable() {
    if (!metaAssets) return nullptr;
    const MetaAssets::UnlockableList& list = metaAssets->UnlockableCharactersByProgression();
    // A null entry counts as done, so a gap in the list cannot keep the progression open.
    const bool allPriceUnlocked = std::all_of(list.begin(), list.end(), [](const auto& entry) {
        return !entry || entry->UnlockMode() != AssetUnlockMode::Price || entry->IsUnlocked();
    });
    if (allPriceUnlocked) return nullptr;
    FindNextLockedCharacterIndex();
    const int index = _nextUnlockableCharacter->Get();
    // The search may end at the list's length, which names no entry.
    if (index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

void PlayerSave::GoToNextUnlockable() {
    // No upper check is needed: the next search takes a value past the end back to 0.
    _nextUnlockableCharacter->Set(_nextUnlockableCharacter->Get() + 1);
}

void PlayerSave::CheckEquipment() {
    CheckSelection(UnlockableType::Land, *_selectedLandCharacter, 0);
    CheckSelection(UnlockableType::Water, *_selectedWaterCharacter, 0);
    CheckSelection(UnlockableType::Sky, *_selectedSkyCharacter, 0);
}

void PlayerSave::CheckSelection(UnlockableType type, Engine::ObservableValue<int>& selection, int fallback) {
    const MetaAssets::UnlockableList* list = metaAssets ? metaAssets->Find(type) : nullptr;
    // A missing catalogue or list counts as empty, which skips both lookups and leads to the
    // fallback.
    const int count = list ? static_cast<int>(list->size()) : 0;
    const int current = selection.Get();
    if (current >= 0 && current < count) {
        Morvane::Unlockable* entry = (*list)[static_cast<std::size_t>(current)].get();
        if (entry && entry->IsUnlocked()) return;
    }
    // With five entries of which 1 and 3 are unlocked, a stored 7 or 2 ends on entry 1.
    for (int i = 0; i < count; ++i) {
        Morvane::Unlockable* entry = (*list)[static_cast<std::size_t>(i)].get();
        if (entry && entry->IsUnlocked()) {
            selection.Set(metaAssets->GetIndex(*entry));
            return;
        }
    }
    selection.Set(fallback);
}

} // namespace Game::Meta
