/*
 * Builds the collection screen from the catalogue: a tab per category, pages per rarity within the
 * open category, and a tile per unlockable. InitGallery makes the tabs, OpenCategory the pages,
 * and GoToPageCount picks the page whose tiles are enabled. Items are gained by Buy or by a random
 * draw, which picks its winner, plays a roulette if there were several candidates, and ends in
 * FinishRandomUnlock. Choices go into the PlayerSave, whose change events are passed on per
 * category. _playingRoulette blocks page changes and further draws meanwhile, because the routine
 * holds raw pointers to tiles.
 */
#include "meta/UIGallery.h"

#include "economy/CurrencyGems.h"
#include "flow/Debugger.h"
#include "flow/Logger.h"
#include "meta/MetaAssets.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "meta/UnlockableEvent.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <string>

namespace Morvane {

using Game::Meta::AssetUnlockMode;
using Game::Meta::UnlockableType;

namespace {
// The order of tiles on a page: Price items first (always-unlocked ones ahead of the rest), then
// the video items by how few videos they need.
bool GalleryOrder(const std::shared_ptr<Unlockable>& a, const std::shared_ptr<Unlockable>& b) {
    // An example of the result: an always unlocked Price item, another Price item, then video
    // items needing 2 and 5. Items that tie have no fixed order, as the std::sort using this is
    // not stable.
    const bool aPrice = a->UnlockMode() == AssetUnlockMode::Price;
    const bool bPrice = b->UnlockMode() == AssetUnlockMode::Price;
    if (!aPrice || !bPrice) {
        if (a->UnlockMode() == b->UnlockMode()) return a->RvCountToUnlock() < b->RvCountToUnlock();
        return aPrice;
    }
    return a->IsAlwaysUnlocked() && !b->IsAlwaysUnlocked();
}
} // namespace

UIGalleryPage* UIGallery::CurrentPage() const {
    if (_currentPage < 0 || _currentPage >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<std::size_t>(_currentPage)].get();
}

RarityType UIGallery::CurrentRarity() const {
    const UIGalleryPage* page = CurrentPage();
    return page ? page->Rarity : RarityType::Common;
}

int UIGallery::Gems() const {
    const CurrencyGems* gems = CurrencyGems::Instance();
    return gems ? gems->Currency() : 0;
}

int UIGallery::RandomUnlockCost() const {
    const Engine::ObservableValue<int>* cost =
        _meta ? _meta->GetRandomUnlockCost(_currentCategory, CurrentRarity()) : nullptr;
    // -1 marks a missing cost and keeps it apart from a price of 0, which is a valid free draw.
    return cost ? cost->Get() : -1;
}

bool UIGallery::HasLockedItems() const {
    return _meta && !_meta->GetLockedItems(_currentCategory, CurrentRarity()).empty();
}

bool UIGallery::RandomUnlockInteractable() const {
    const int cost = RandomUnlockCost();
    // Asks for the same things as UnlockRandomItemOnCurrentPage, plus a visible button; keep the
    // two in step, or the button would offer draws that are then refused.
    return _randomUnlockShown && !_playingRoulette && cost >= 0 && Gems() >= cost && HasLockedItems();
}

void UIGallery::OnCreated() {
    InitGallery();
    if (_listening) return;
    // A second OnCreated would otherwise add the handlers twice. They are registered with this as
    // owner, which is how OnDestroyed finds them.
    _listening = true;
    if (_save)
        for (const UnlockableType type : Game::Meta::kUnlockableTypes)
            _save->Selected(type).OnValueChanged().Add(
                [this, type](int index) { OnSelectionValueChanged(type, index); }, this);
    if (_meta && _meta->OnItemUnlocked())
        _meta->OnItemUnlocked()->Subscribe(
            [this](const std::shared_ptr<Unlockable>& item) { OnItemUnlocked(item); }, this);
}

void UIGallery::OnDestroyed() {
    if (_listening) {
        if (_save)
            for (const UnlockableType type : Game::Meta::kUnlockableTypes)
                _save->Selected(type).OnValueChanged().RemoveOwner(this);
        if (_meta && _meta->OnItemUnlocked()) _meta->OnItemUnlocked()->UnsubscribeOwner(this);
    }
    _listening = false;
}

void UIGallery::InitGallery() {
    _instance = this;
    // Forces the next Open to build pages, since the old ones are dropped here.
    _firstTimeOpened = true;
    _pages.clear();
    _tabs.clear();
    if (!_meta) return;
    std::vector<std::pair<int, UnlockableType>> order;
    for (const auto& [type, data] : _meta->UnlockableTypes())
        order.emplace_back(data.order, type);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : order) {
        const Game::Meta::UnlockableTypeData& data = _meta->UnlockableTypes().at(entry.second);
        _tabs.push_back({entry.second, data.label, data.color, false, true});
    }
    if (!_tabs.empty() && std::none_of(_tabs.begin(), _tabs.end(), [](const auto& t) { return t.IsOn; }))
        _tabs.front().IsOn = true;
}

void UIGallery::Open() {
    if (!Instance()) InitGallery();
    // Set before OpenCategory, which ends in UpdateBottomButtons, where a closed gallery hides the
    // random unlock.
    _isOpened = true;
    if (!_tabs.empty()) {
        const auto on = std::find_if(_tabs.begin(), _tabs.end(), [](const auto& t) { return t.IsOn; });
        const UIGalleryCategoryTab& tab = (_tabs.size() < 2 || on == _tabs.end()) ? _tabs.front() : *on;
        // Only the first opening forces a build; later ones keep the existing pages when the tab
        // is still the current category.
        OpenCategory(tab.Category, _firstTimeOpened);
    }
    _firstTimeOpened = false;
    _onOpened.Raise();
}

void UIGallery::Close() {
    if (!_isOpened) return;
    _isOpened = false;
    UpdateBottomButtons();
    _onClosed.Raise();
}

void UIGallery::GoToCategory(UnlockableType category) {
    // The roulette lights tiles of the page on screen: no other page while it turns.
    if (_playingRoulette) return;
    const auto it =
        std::find_if(_tabs.begin(), _tabs.end(), [&](const auto& t) { return t.Category == category; });
    if (it == _tabs.end()) return;
    // The tabs are a group: switching one on switches the others off, and a tab turning on
    // rebuilds its category's pages.
    for (UIGalleryCategoryTab& tab : _tabs)
        tab.IsOn = &tab == &*it;
    // Forced, so choosing the tab already on also rebuilds its pages from the catalogue.
    OpenCategory(category, true);
}

void UIGallery::OpenCategory(UnlockableType type, bool forceCreate) {
    if (type == _currentCategory && !forceCreate && !_pages.empty()) {
        UpdateBottomButtons();
        _onCurrentTabChanged.Raise();
        return;
    }
    if (_playingRoulette) return; // its tiles stay until it has landed
    _currentCategory = type;
    for (UIGalleryCategoryTab& tab : _tabs)
        tab.IsOn = tab.Category == type;
    // Raised before the rebuild: a listener that asks for CurrentPage here still gets a page of
    // the earlier build, or none.
    _onCurrentTabChanged.Raise();
    if (!_meta) return;

    std::vector<std::pair<int, RarityType>> rarities;
    for (const auto& [rarity, data] : _meta->Rarities())
        if (!_meta->GetUnlockablesByTypeAndRarity(type, rarity).empty())
            rarities.emplace_back(data.order, rarity);
    std::stable_sort(rarities.begin(), rarities.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto found = _meta->UnlockableTypes().find(type);
    const ButtonMode mode = found == _meta->UnlockableTypes().end() || found->second.isUnlockedRandomly
                                ? ButtonMode::Random
                                : ButtonMode::Buy;
    // One page per rarity; a rarity with more unlockables than a page holds fills several.
    const std::size_t capacity = static_cast<std::size_t>(std::max(pageCapacity, 1));
    // k runs on across rarities: with a capacity of 6, rarities of 8 and 3 items fill page 0 with
    // six, page 1 with two and page 2 with three.
    std::size_t k = 0;
    for (const auto& entry : rarities) {
        const RarityType rarity = entry.second;
        Game::Meta::MetaAssets::UnlockableList items = _meta->GetUnlockablesByTypeAndRarity(type, rarity);
        std::sort(items.begin(), items.end(), GalleryOrder);
        // The capacity is at least 1; a step of 0 would never end this loop.
        for (std::size_t first = 0; first < items.size(); first += capacity, ++k) {
            // Page objects from the previous build are reused, and only their tiles are made anew.
            if (_pages.size() <= k) _pages.push_back(nullptr);
            if (!_pages[k]) _pages[k] = std::make_unique<UIGalleryPage>();
            UIGalleryPage& page = *_pages[k];
            page.Page = static_cast<int>(k);
            page.Rarity = rarity;
            const Game::Meta::RarityData& data = _meta->GetRarity(rarity);
            page.rarityText = data.label;
            page.titleColor = data.titleColor;
            page.Mode = mode;
            page.Buttons.clear();
            for (std::size_t i = first; i < std::min(items.size(), first + capacity); ++i)
                if (items[i])
                    page.Buttons.push_back(std::make_unique<UIGalleryButton>(*this, items[i], mode));
            page.EnableButtons(static_cast<int>(k) == _currentPage);
        }
    }
    _pages.resize(k);
    // _currentPage still comes from the previous build and may lie past the new end, in which case
    // the first page is shown.
    UpdateLayout();
    UpdateBottomButtons();
}

void UIGallery::UpdateLayout() {
    const int n = static_cast<int>(_pages.size());
    GoToPageCount(_currentPage < n ? _currentPage : 0);
}

void UIGallery::GoToPageCount(int page) {
    if (_playingRoulette) return;
    const int n = static_cast<int>(_pages.size());
    // With no pages the clamp range would be 0 to -1, which std::clamp does not allow.
    _currentPage = n == 0 ? 0 : std::clamp(page, 0, n - 1);
    for (auto& p : _pages)
        p->EnableButtons(p->Page == _currentPage);
    UpdateBottomButtons();
}

void UIGallery::OnCurrentPageChanged(int page) {
    if (!_isOpened || _playingRoulette) return;
    GoToPageCount(page);
}

void UIGallery::UpdateBottomButtons() {
    const UIGalleryPage* page = CurrentPage();
    // Call this again after a change of page, category or open state, since the result is stored
    // and not worked out when read.
    _randomUnlockShown = _isOpened && page && page->Rarity != epicRarity && page->Mode == ButtonMode::Random;
}

std::shared_ptr<Unlockable> UIGallery::AtIndex(UnlockableType type, int index) const {
    const Game::Meta::MetaAssets::UnlockableList* list = _meta ? _meta->Find(type) : nullptr;
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)];
}

void UIGallery::Select(const Unlockable& unlockable) {
    if (_meta) Select(unlockable.Type(), _meta->GetIndex(unlockable));
}

void UIGallery::Select(UnlockableType type, int index) {
    // Storing comes first, so a listener of onSelectionChanged reads the new index from the save.
    if (_save) _save->Selected(type).Set(index);
    if (onSelectionChanged) onSelectionChanged->Raise(AtIndex(type, index));
    UpdateBottomButtons();
}

int UIGallery::SelectedIndex(UnlockableType type) const {
    return _save ? _save->Selected(type).Get() : 0;
}

std::shared_ptr<Unlockable> UIGallery::GetSelection() const {
    return AtIndex(_currentCategory, SelectedIndex(_currentCategory));
}

UIGallery::SelectionEvent& UIGallery::SelectionChanged(UnlockableType type) {
    switch (type) {
    case UnlockableType::Water:
        return _selectedWater;
    case UnlockableType::Sky:
        return _selectedSky;
    case UnlockableType::Land:
        break;
    }
    return _selectedLand;
}

void UIGallery::OnSelectionValueChanged(UnlockableType type, int index) {
    SelectionChanged(type).Raise(AtIndex(type, index), index);
}

void UIGallery::OnItemUnlocked(const std::shared_ptr<Unlockable>& item) {
    if (!item) return;
    // An unlock also equips: the new item becomes its category's selection, whether or not the
    // gallery is open.
    Select(*item);
    if (_isOpened) UpdateBottomButtons();
}

bool UIGallery::Buy(const std::shared_ptr<Unlockable>& unlockable) {
    // The price is taken by the purchase event's listener; a balance that cannot pay never gets
    // the item (a spend clamped at zero would give it away).
    if (!unlockable || unlockable->IsUnlocked() || Gems() < unlockable->Price()) return false;
    unlockable->Unlock();
    if (onItemBought) onItemBought->Raise(unlockable);
    return true;
}

bool UIGallery::UnlockRandomItemOnCurrentPage() {
    if (_playingRoulette || !_meta) return false;
    // Candidates come from the whole rarity, which may span several pages, so the winner can lack
    // a tile on the current one.
    Game::Meta::MetaAssets::UnlockableList candidates =
        _meta->GetLockedItems(_currentCategory, CurrentRarity());
    if (candidates.empty()) {
        const std::string message = "Nothing to random unlock for " +
                                    std::string(Game::Meta::NameOf(_currentCategory)) + " - " +
                                    std::string(NameOf(CurrentRarity()));
        Debugger::Logger<WarningLogger>().Log(message, &Object());
        return false;
    }
    // The draw is paid after the roulette; one the balance cannot pay does not start.
    const int cost = RandomUnlockCost();
    if (cost < 0 || Gems() < cost) return false;
    if (candidates.size() == 1) {
        FinishRandomUnlock(candidates.front(), _currentCategory, CurrentRarity());
        return true;
    }
    std::shared_ptr<Unlockable> winner =
        candidates[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(candidates.size())))];
    // Set ahead of the routine, since FinishRandomUnlock at its end is what clears it.
    _playingRoulette = true;
    StartRoutine(Roulette(std::move(winner), _currentCategory, CurrentRarity()));
    return true;
}

// Takes its arguments by value, as references could dangle while the coroutine is suspended. The
// winner is already fixed; the highlights only lead up to it.
Engine::Routine UIGallery::Roulette(std::shared_ptr<Unlockable> winner, UnlockableType category,
                                    RarityType rarity) {
    // The tiles taking part, in page order, and the highlight order: random steps that never stay
    // on the same tile twice running, ending on the winner.
    std::vector<UIGalleryButton*> taking;
    UIGalleryButton* winnerButton = nullptr;
    if (UIGalleryPage* page = CurrentPage())
        for (auto& button : page->Buttons)
            if (!button->GetUnlockable()->IsUnlocked()) {
                taking.push_back(button.get());
                if (button->GetUnlockable() == winner) winnerButton = button.get();
            }
    const int m = static_cast<int>(taking.size());
    _rouletteOrder.clear();
    int previous = -1;
    // Makes one step fewer than rouletteNumberOfSteps, the last being kept for the winner: 10
    // steps give 9 random ones.
    for (int s = 0; m > 0 && s + 1 < rouletteNumberOfSteps; ++s) {
        // Drawing from one tile fewer and shifting leaves out the previous one: with m = 5 and
        // previous = 2, draws of 0 and 1 stay, while 2 and 3 become 3 and 4.
        int index = GetRandom().Range(0, previous < 0 ? m : m - 1);
        if (previous >= 0 && index >= previous) ++index;
        _rouletteOrder.push_back(taking[static_cast<std::size_t>(index)]);
        previous = index;
    }
    if (winnerButton) _rouletteOrder.push_back(winnerButton);
    float delay = rouletteDelayBetweenSteps;
    UIGalleryButton* lit = nullptr;
    for (UIGalleryButton* button : _rouletteOrder) {
        if (lit) lit->SetHighlighted(false);
        lit = button;
        lit->SetHighlighted(true);
        // The pace slows step by step: a start of 0.1, an increase of 0.05 and a maximum of 0.2
        // give waits of 0.1, 0.15, 0.2 and 0.2. std::clamp needs a maximum no lower than the
        // start.
        co_await Engine::WaitRealtime(std::clamp(delay, rouletteDelayBetweenSteps, rouletteMaxDelay));
        delay += rouletteDelayIncrease;
    }
    if (lit) lit->SetHighlighted(false);
    _rouletteOrder.clear();
    FinishRandomUnlock(winner, category, rarity);
}

void UIGallery::FinishRandomUnlock(const std::shared_ptr<Unlockable>& winner, UnlockableType category,
                                   RarityType rarity) {
    // Cleared first so that whatever the unlock sets off can change pages again.
    _playingRoulette = false;
    winner->Unlock();
    Engine::ObservableValue<int>* cost = _meta->GetRandomUnlockCost(category, rarity);
    // Read once, before the increase below, so that the charge and the event carry the same price.
    const int paid = cost ? cost->Get() : 0;
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->DecreaseAndInvoke(paid);
    _itemRandomUnlocked.Raise(winner, paid);
    // The sum is widened to long long so that it cannot overflow int before the cap applies. A
    // price of 250 with a step of 50 makes the next draw cost 300, unless the cap is lower.
    if (cost)
        cost->Set(static_cast<int>(
            std::min<long long>(static_cast<long long>(paid) + _meta->GetRandomUnlockStep(category, rarity),
                                Game::Meta::MetaAssets::MAX_RANDOM_UNLOCK_COST)));
    UpdateBottomButtons();
}

void UIGallery::OnUpdate() {
    if (!_isOpened) return;
    // Only tiles of the current page refresh their offers; the others wait until their page is
    // shown.
    if (UIGalleryPage* page = CurrentPage())
        for (auto& button : page->Buttons)
            button->UpdateOffer();
}

} // namespace Morvane
