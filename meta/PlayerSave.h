#pragma once
#include "meta/UnlockableTypes.h"
#include "platform/service/ObservableValue.h"

#include <memory>
#include <string>

namespace Engine {
class SettingsStore;
}

namespace Morvane {
class Unlockable;
}

namespace Game::Meta {

class MetaAssets;

// The player's collection choices that outlive a run: the equipped character of each category (an
// index into the catalogue's list of that category) and how far the level-by-level progression
// has come (an index into the catalogue's progression list). Both are repaired at each start:
// a selection of a locked or missing unlockable falls back to the first unlocked one, and the
// progression skips everything already unlocked. The three selections are shared with the gallery,
// which shows them and writes them when the player chooses.
//
// Stored under "NextUnlockableCharacter", "SelectedLandCharacter", "SelectedWaterCharacter" and
// "SelectedSkyCharacter", each an integer written at every change.
class PlayerSave {
public:
    static constexpr const char* NEXT_UNLOCKABLE_CHARACTER_KEY = "NextUnlockableCharacter";
    static constexpr const char* SELECTED_LAND_CHARACTER_NAME = "SelectedLandCharacter";
    static constexpr const char* SELECTED_WATER_CHARACTER_NAME = "SelectedWaterCharacter";
    static constexpr const char* SELECTED_SKY_CHARACTER_NAME = "SelectedSkyCharacter";

    PlayerSave();
    explicit PlayerSave(std::shared_ptr<MetaAssets> meta);
    ~PlayerSave();
    PlayerSave(const PlayerSave&) = delete;
    PlayerSave& operator=(const PlayerSave&) = delete;

    // --- editor data
    std::shared_ptr<MetaAssets> metaAssets;

    // --- the stored values (the gallery binds to the selections)
    Engine::ObservableValue<int>& NextUnlockableCharacter() { return *_nextUnlockableCharacter; }
    Engine::ObservableValueAsset<int>& SelectedLandCharacter() { return *_selectedLandCharacter; }
    Engine::ObservableValueAsset<int>& SelectedWaterCharacter() { return *_selectedWaterCharacter; }
    Engine::ObservableValueAsset<int>& SelectedSkyCharacter() { return *_selectedSkyCharacter; }
    Engine::ObservableValueAsset<int>& Selected(UnlockableType type) const;

    // The equipped character of each category; none when the category has no such entry.
    std::shared_ptr<Morvane::Unlockable> EquippedLandCharacter() const {
        return Equipped(UnlockableType::Land);
    }
    std::shared_ptr<Morvane::Unlockable> EquippedWaterCharacter() const {
        return Equipped(UnlockableType::Water);
    }
    std::shared_ptr<Morvane::Unlockable> EquippedSkyCharacter() const {
        return Equipped(UnlockableType::Sky);
    }
    std::shared_ptr<Morvane::Unlockable> Equipped(UnlockableType type) const;

    // Registers the four stored values (the progression index first, then the land, water and sky
    // selections), then moves the progression to the next locked entry and repairs the selections.
    void Initialize(Engine::SettingsStore& store);
    // The unlockable the level progression works on, or none: none once every progression entry
    // unlocked by price is unlocked (entries unlocked by video are not waited for).
    std::shared_ptr<Morvane::Unlockable> NextUnlockable();
    // The unlock screen claimed or skipped the next unlockable: the index moves on by one (the next
    // search wraps to the start).
    void GoToNextUnlockable();
    // Every selection that is out of range or names a locked unlockable becomes the first unlocked
    // entry of its list (0 when there is none).
    void CheckEquipment();
    // The progression index moves to the first locked, not always unlocked entry at or after it,
    // wrapping once to the start when it lay past the end; it ends at the list's length when no
    // entry from there on is locked.
    void FindNextLockedCharacterIndex();

private:
    void CheckSelection(UnlockableType type, Engine::ObservableValue<int>& selection, int fallback);

    std::unique_ptr<Engine::ObservableValue<int>> _nextUnlockableCharacter;
    std::unique_ptr<Engine::ObservableValueAsset<int>> _selectedLandCharacter;
    std::unique_ptr<Engine::ObservableValueAsset<int>> _selectedWaterCharacter;
    std::unique_ptr<Engine::ObservableValueAsset<int>> _selectedSkyCharacter;
};

} // namespace Game::Meta
