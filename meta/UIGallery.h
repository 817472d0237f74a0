#pragma once
#include "meta/UIGalleryButton.h"
#include "meta/UnlockableTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Game::Meta {
class MetaAssets;
class PlayerSave;
} // namespace Game::Meta

namespace Morvane {

class Unlockable;
class UnlockableEvent;

// One category tab of the gallery.
struct UIGalleryCategoryTab {
    Game::Meta::UnlockableType Category = Game::Meta::UnlockableType::Land;
    std::string label;
    glm::vec4 color{1.0f};
    bool IsOn = false;
    bool Interactable = true;
};

// One page of the gallery: the tiles of one rarity of the open category.
struct UIGalleryPage {
    RarityType Rarity = RarityType::Common;
    std::string rarityText;
    glm::vec4 titleColor{1.0f};
    int Page = 0;
    UIGalleryButton::ButtonMode Mode = UIGalleryButton::ButtonMode::Random;
    std::vector<std::unique_ptr<UIGalleryButton>> Buttons;

    // Only the page on screen takes input.
    void EnableButtons(bool enable) {
        for (auto& button : Buttons)
            button->SetEnabled(enable);
    }
};

// The collection screen, opened from the start screen between levels: one tab per category of the
// catalogue (in its order), and for the open category one page per rarity that has unlockables
// (in the rarities' order; a rarity with more than a page holds fills several), each a grid of
// tiles. The player selects an unlocked character to
// equip it, buys Price items with gems on pages that sell them one by one, watches videos toward
// RewardVideo items, and on pages that unlock by random draw pays for a roulette over the page's
// locked items. The selection of each category is the player save's, so it survives a restart;
// the random-unlock costs are the catalogue's stored ones.
//
// Every unlock anywhere selects the unlocked item in its category. The shop listener turns the
// gallery's events into the world: the selected character rides, bought items are paid for.
//
// What the screen shows is read from here (the gallery screen's binding draws it): the tabs, the
// pages, the page on screen, the roulette's highlight, the random-unlock button and its cost.
class UIGallery : public Engine::Component {
public:
    using ButtonMode = UIGalleryButton::ButtonMode;
    using SelectionEvent = Engine::Event<const std::shared_ptr<Unlockable>&, int>;

    // --- editor data
    void SetMetaAssets(std::shared_ptr<Game::Meta::MetaAssets> meta) { _meta = std::move(meta); }
    void SetPlayerSave(std::shared_ptr<Game::Meta::PlayerSave> save) { _save = std::move(save); }
    // The gallery's selection and purchase events, shared with the shop listener.
    std::shared_ptr<UnlockableEvent> onSelectionChanged;
    std::shared_ptr<UnlockableEvent> onItemBought;
    RarityType epicRarity = RarityType::Common; // no random unlock on pages of this rarity (editor sets it)
    int pageCapacity = 9;                       // tiles on one page; a larger rarity takes more pages
    int rouletteNumberOfSteps = 20;
    float rouletteDelayBetweenSteps = 0.05f; // real seconds: the first delay and every delay's floor
    float rouletteDelayIncrease = 0.05f;
    float rouletteMaxDelay = 0.5f;

    static UIGallery* Instance() { return _instance.Get(); }

    // --- state
    bool IsOpened() const { return _isOpened; }
    Game::Meta::UnlockableType CurrentCategory() const { return _currentCategory; }
    const std::vector<UIGalleryCategoryTab>& Tabs() const { return _tabs; }
    const std::vector<std::unique_ptr<UIGalleryPage>>& Pages() const { return _pages; }
    int CurrentPageIndex() const { return _currentPage; }
    UIGalleryPage* CurrentPage() const;
    RarityType CurrentRarity() const;
    bool PlayingRoulette() const { return _playingRoulette; }
    // The random-unlock button: shown on a random page of a rarity other than the epic one; its
    // cost the stored one; pressable when a locked item is left and the gems pay for it.
    bool RandomUnlockShown() const { return _randomUnlockShown; }
    int RandomUnlockCost() const;
    bool RandomUnlockInteractable() const;
    bool HasLockedItems() const;
    Game::Meta::MetaAssets* Meta() const { return _meta.get(); }
    int Gems() const;

    // --- operations
    void InitGallery();
    void Open();
    void Close();
    void OpenCategory(Game::Meta::UnlockableType type, bool forceCreate);
    // Switches to that category's tab (which opens it); nothing when no tab has it.
    void GoToCategory(Game::Meta::UnlockableType category);
    void GoToPageCount(int page);
    void OnCurrentPageChanged(int page);
    void Select(const Unlockable& unlockable);
    void Select(Game::Meta::UnlockableType type, int index);
    int SelectedIndex(Game::Meta::UnlockableType type) const;
    std::shared_ptr<Unlockable> GetSelection() const;
    SelectionEvent& SelectionChanged(Game::Meta::UnlockableType type);
    // Unlocks it and raises the purchase event; refused (false) while the gems do not pay for it.
    bool Buy(const std::shared_ptr<Unlockable>& unlockable);
    // Starts the roulette over the current page's locked items; false when nothing started (no
    // locked item, not enough gems, or a roulette already running).
    bool UnlockRandomItemOnCurrentPage();
    void UpdateBottomButtons();

    Engine::Event<>& OnOpened() { return _onOpened; }
    Engine::Event<>& OnClosed() { return _onClosed; }
    Engine::Event<>& OnCurrentTabChanged() { return _onCurrentTabChanged; }
    // A random unlock finished: the winner and what it cost.
    Engine::Event<const std::shared_ptr<Unlockable>&, int>& ItemRandomUnlocked() {
        return _itemRandomUnlocked;
    }

    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnItemUnlocked(const std::shared_ptr<Unlockable>& item);
    void OnSelectionValueChanged(Game::Meta::UnlockableType type, int index);
    std::shared_ptr<Unlockable> AtIndex(Game::Meta::UnlockableType type, int index) const;
    Engine::Routine Roulette(std::shared_ptr<Unlockable> winner, Game::Meta::UnlockableType category,
                             RarityType rarity);
    void FinishRandomUnlock(const std::shared_ptr<Unlockable>& winner, Game::Meta::UnlockableType category,
                            RarityType rarity);
    void UpdateLayout();

    static inline Engine::Ref<UIGallery> _instance;
    std::shared_ptr<Game::Meta::MetaAssets> _meta;
    std::shared_ptr<Game::Meta::PlayerSave> _save;
    bool _firstTimeOpened = true;
    bool _isOpened = false;
    bool _playingRoulette = false;
    bool _randomUnlockShown = false;
    bool _listening = false;
    Game::Meta::UnlockableType _currentCategory = Game::Meta::UnlockableType::Land;
    int _currentPage = 0;
    std::vector<UIGalleryCategoryTab> _tabs;
    std::vector<std::unique_ptr<UIGalleryPage>> _pages;
    std::vector<UIGalleryButton*> _rouletteOrder;
    Engine::Event<> _onOpened, _onClosed, _onCurrentTabChanged;
    SelectionEvent _selectedLand, _selectedWater, _selectedSky;
    Engine::Event<const std::shared_ptr<Unlockable>&, int> _itemRandomUnlocked;
};

} // namespace Morvane
