/*
 * Ties the gallery to the named elements of its built screen: presses go in as gallery calls, and
 * the picture is drawn by reading the gallery's state at each late update while it is open. Bind
 * has to run first, since it looks up the elements and hooks the buttons. After that OnLateUpdate
 * shows or hides the root and calls Refresh, which passes each slot with its current tile to
 * RefreshTile. Presses and drawing both find that tile through TileButton.
 */
#include "meta/UIGalleryScreen.h"

#include "ads/IRewardedVideoService.h"
#include "data/screens/ScreenBuilder.h"
#include "meta/UIGallery.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/service/DataStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiModels.h"
#include "ui/ElementSetters.h"
#include "ui/TextLabel.h"
#include "ui/UI_Button.h"

#include <cmath>
#include <cstdio>

namespace Morvane {

using Game::Meta::UnlockableType;

namespace {
// Refresh calls this at every late update, so a colour that is already in place is not set again.
template <typename G> void SetColor(G* graphic, const glm::vec4& color) {
    if (graphic && graphic->Color() != color) graphic->SetColor(color);
}

constexpr glm::vec4 kTileColor{0.95f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 kSelectedColor{1.0f, 0.84f, 0.3f, 1.0f};
constexpr glm::vec4 kLockedRandomColor{0.58f, 0.63f, 0.75f, 1.0f};
constexpr glm::vec4 kLockedSilhouette{0.16f, 0.18f, 0.28f, 1.0f};
constexpr glm::vec4 kTagDark{0.17f, 0.23f, 0.35f, 1.0f};
constexpr glm::vec4 kTagGreen{0.30f, 0.72f, 0.32f, 1.0f};
constexpr glm::vec4 kTagVideo{1.0f, 0.62f, 0.25f, 1.0f};
constexpr glm::vec4 kTabOn{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kTabOff{0.55f, 0.6f, 0.7f, 1.0f};
constexpr glm::vec4 kGreyed{0.6f, 0.62f, 0.68f, 1.0f};
constexpr glm::vec4 kRandomColor{0.49f, 0.85f, 0.34f, 1.0f};
constexpr glm::vec4 kMoreGemsColor{1.0f, 0.69f, 0.38f, 1.0f};
} // namespace

void UIGalleryScreen::Bind(UIGallery& gallery, BuiltScreen& screen, BuiltScreen* start,
                           UIGalleryGetMoreGemsButton* moreGems) {
    _gallery = &gallery;
    _moreGems = moreGems;
    _root = screen.Root();
    // The handler looks the gallery up at the press and does nothing when it is gone.
    const auto press = [&](BuiltScreen& on, const char* name, auto action) {
        if (UI_Button* button = on.Get<UI_Button>(name))
            button->OnPressed().Add(
                [this, action] {
                    if (UIGallery* g = _gallery.Get()) action(*g);
                },
                this);
    };
    if (start)
        press(*start, "GalleryOpen", [](UIGallery& g) {
            if (!g.IsOpened()) g.Open();
        });
    press(screen, "GalleryClose", [](UIGallery& g) { g.Close(); });
    press(screen, "TabLand", [](UIGallery& g) { g.GoToCategory(UnlockableType::Land); });
    press(screen, "TabWater", [](UIGallery& g) { g.GoToCategory(UnlockableType::Water); });
    press(screen, "TabSky", [](UIGallery& g) { g.GoToCategory(UnlockableType::Sky); });
    // The index is not bounded here: the first page passes -1, and PageNext on the last page
    // passes the page count. The range is left to OnCurrentPageChanged.
    press(screen, "PagePrev", [](UIGallery& g) { g.OnCurrentPageChanged(g.CurrentPageIndex() - 1); });
    press(screen, "PageNext", [](UIGallery& g) { g.OnCurrentPageChanged(g.CurrentPageIndex() + 1); });
    press(screen, "RandomUnlock", [](UIGallery& g) {
        // Refresh greys this button by colour only, so the press has to test for itself.
        if (g.RandomUnlockInteractable()) g.UnlockRandomItemOnCurrentPage();
    });
    if (UI_Button* more = screen.Get<UI_Button>("MoreGems"))
        more->OnPressed().Add(
            [this] {
                if (UIGalleryGetMoreGemsButton* button = _moreGems.Get()) button->TryShowVideo();
            },
            this);
    // Refresh turns the position in this array into an UnlockableType, so the order must follow
    // the enum's values.
    _tabImages = {screen.Get<Engine::Image>("TabLand"), screen.Get<Engine::Image>("TabWater"),
                  screen.Get<Engine::Image>("TabSky")};
    _prev = screen.Find("PagePrev");
    _tiles = screen.Find("Tiles");
    if (Engine::SceneObject* tiles = _tiles.Get()) tiles->AddComponent<UIGallerySwipe>().gallery = &gallery;
    _next = screen.Find("PageNext");
    _pageTitle = screen.Get<TextLabel>("PageTitle");
    _pageDots = screen.Get<TextLabel>("PageDots");
    _gems = screen.Get<TextLabel>("GalleryGemsText");
    _randomUnlock = screen.Find("RandomUnlock");
    _randomImage = screen.Get<Engine::Image>("RandomUnlock");
    _randomCost = screen.Get<TextLabel>("RandomUnlockCost");
    _moreGemsImage = screen.Get<Engine::Image>("MoreGems");
    _moreGemsLabel = screen.Get<TextLabel>("MoreGemsLabel");
    // The panel stays hidden until damageOf is set, because ShowFor takes the damage as 0 without
    // it.
    if (Engine::SceneObject* panel = screen.Find("WeaponStats")) {
        UIGalleryWeaponStats& stats = panel->AddComponent<UIGalleryWeaponStats>();
        stats.damageIcon = screen.Get<Engine::Image>("WeaponStatsIcon");
        stats.damageValue = screen.Get<TextLabel>("WeaponStatsValue");
        _weaponStats = &stats;
    } else {
        screen.Get<Engine::Image>("WeaponStats"); // names the missing element among the faults
    }
    char name[32];
    for (int i = 0; i < TILE_SLOTS; ++i) {
        Tile& tile = _slots[static_cast<std::size_t>(i)];
        // Each call overwrites name, so it returns a copy: slot 2 with the suffix Lock gives
        // Tile2Lock.
        const auto element = [&](const char* suffix) {
            std::snprintf(name, sizeof name, "Tile%d%s", i, suffix);
            return std::string(name);
        };
        tile.object = screen.Find(element(""));
        tile.image = screen.Get<Engine::Image>(element(""));
        tile.model = screen.Get<Engine::ModelView>(element("Model"));
        tile.lock = screen.Find(element("Lock"));
        tile.glow = screen.Find(element("Glow"));
        tile.tag = screen.Find(element("Tag"));
        tile.tagImage = screen.Get<Engine::Image>(element("Tag"));
        tile.tagText = screen.Get<TextLabel>(element("TagText"));
        tile.tagIcon = screen.Find(element("TagIcon"));
        // The handler keeps the slot number and not the tile, because the tile behind a slot
        // changes with the page and category.
        if (UI_Button* button = screen.Get<UI_Button>(element("")))
            button->OnPressed().Add(
                [this, i] {
                    if (UIGalleryButton* b = TileButton(i)) b->OnButtonClick();
                },
                this);
    }
    // Copied after the last lookup so that it holds the misses of them all. The start screen adds
    // only faults that name GalleryOpen, the one element used from it.
    _faults = screen.Faults();
    if (start)
        for (const std::string& fault : start->Faults())
            if (fault.find("GalleryOpen") != std::string::npos) _faults.push_back(fault);
    SetActiveOf(_root.Get(), false);
}

// Null while the gallery is closed or the slot lies past the page's tiles: with 4 tiles, slot 3
// answers and slot 4 does not. The page owns the tile, so ask again each time instead of keeping
// the pointer.
UIGalleryButton* UIGalleryScreen::TileButton(int slot) const {
    const UIGallery* gallery = _gallery.Get();
    const UIGalleryPage* page = gallery && gallery->IsOpened() ? gallery->CurrentPage() : nullptr;
    if (!page || slot < 0 || slot >= static_cast<int>(page->Buttons.size())) return nullptr;
    return page->Buttons[static_cast<std::size_t>(slot)].get();
}

void UIGalleryScreen::OnLateUpdate() {
    const UIGallery* gallery = _gallery.Get();
    const bool open = gallery && gallery->IsOpened();
    SetActiveOf(_root.Get(), open);
    // Refresh dereferences the gallery handle unchecked, so it may run only after this test.
    if (open) Refresh();
}

// A mostly vertical drag is refused, and so is an exact diagonal such as (10, 10).
bool UIGallerySwipe::AcceptsDrag(const glm::vec2& delta) const {
    return std::abs(delta.x) > std::abs(delta.y);
}

void UIGallerySwipe::OnEndDrag(const Engine::PointerEvent& e) {
    UIGallery* g = gallery.Get();
    const float dx = e.position.x - _startX;
    if (!g || std::abs(dx) < SWIPE_DISTANCE) return;
    // Dragging left goes forward: from x 500 to 200 dx is -300, which adds 1 to the page if
    // SWIPE_DISTANCE is no more than 300.
    g->OnCurrentPageChanged(g->CurrentPageIndex() + (dx < 0.0f ? 1 : -1));
}

void UIGalleryScreen::Refresh() {
    const UIGallery& gallery = *_gallery.Get();
    char text[48];
    for (std::size_t t = 0; t < _tabImages.size(); ++t) {
        const auto type = static_cast<UnlockableType>(t);
        bool on = false;
        for (const UIGalleryCategoryTab& tab : gallery.Tabs())
            on = on || (tab.Category == type && tab.IsOn);
        SetColor(_tabImages[t].Get(), on ? kTabOn : kTabOff);
    }
    const UIGalleryPage* page = gallery.CurrentPage();
    const int pages = static_cast<int>(gallery.Pages().size());
    SetTextOf(_pageTitle.Get(), page ? page->rarityText.c_str() : "");
    if (page) SetColor(_pageTitle.Get(), page->titleColor);
    // Pages count from 1 for the player: index 2 of 5 reads 3 / 5, and no pages reads 0 / 0.
    std::snprintf(text, sizeof text, "%d / %d", pages ? gallery.CurrentPageIndex() + 1 : 0, pages);
    SetTextOf(_pageDots.Get(), text);
    SetActiveOf(_prev.Get(), pages >= 2);
    SetActiveOf(_next.Get(), pages >= 2);
    FormatGrouped(gallery.Gems(), text, sizeof text);
    SetTextOf(_gems.Get(), text);

    SetActiveOf(_randomUnlock.Get(), gallery.RandomUnlockShown());
    if (gallery.RandomUnlockShown()) {
        FormatGrouped(std::max(gallery.RandomUnlockCost(), 0), text, sizeof text);
        SetTextOf(_randomCost.Get(), text);
        SetColor(_randomImage.Get(), gallery.RandomUnlockInteractable() ? kRandomColor : kGreyed);
    }
    const Ads::IRewardedVideoService* service =
        Engine::DataStore::Of(GetScene()).Services().Get<Ads::IRewardedVideoService>();
    const bool video =
        service && service->isRewardedVideoAdAvailable() && !service->isRewardedVideoAdShowing();
    if (const UIGalleryGetMoreGemsButton* more = _moreGems.Get(); more && video)
        std::snprintf(text, sizeof text, "+%d", more->Amount());
    else
        std::snprintf(text, sizeof text, "No video");
    SetTextOf(_moreGemsLabel.Get(), text);
    SetColor(_moreGemsImage.Get(), video ? kMoreGemsColor : kGreyed);

    // GetSelection returns a shared pointer by value; it lives until the call ends, so the raw
    // pointer stays valid inside ShowFor.
    if (UIGalleryWeaponStats* stats = _weaponStats.Get()) stats->ShowFor(gallery.GetSelection().get());

    // Slots past the page's tiles get null, which hides what a fuller page left in them.
    for (int i = 0; i < TILE_SLOTS; ++i)
        RefreshTile(_slots[static_cast<std::size_t>(i)], TileButton(i));
}

void UIGalleryScreen::RefreshTile(Tile& tile, const UIGalleryButton* button) {
    SetActiveOf(tile.object.Get(), button != nullptr);
    if (!button) return;
    // A tile on a page must have an item, as it is dereferenced without a test.
    const Unlockable& item = *button->GetUnlockable();
    const bool locked = !button->Unlocked();
    const bool randomLocked = button->PanelShown(UIGalleryButton::PanelLockedRandom);
    // The model is looked up and set only when the slot's item or its lock state changes. The lock
    // state is part of the test because unlocking has to turn the dark silhouette back into the
    // item's own colour.
    if (Engine::ModelView* model = tile.model.Get();
        model && (tile.shown != &item || tile.locked != locked)) {
        tile.shown = &item;
        tile.locked = locked;
        model->silhouette = randomLocked;
        model->SetColor(randomLocked ? kLockedSilhouette : item.IconColor);
        model->SetModel(Engine::UiModels::Of(GetScene()).Find(item.Icon));
    }
    SetActiveOf(tile.lock.Get(), locked);
    SetActiveOf(tile.glow.Get(), button->IsHighlighted());
    // Selected only compares indices, so a locked item at the selected index would pass; the lock
    // test keeps it from the selected colour.
    const bool selected = button->Selected() && !locked;
    SetColor(tile.image.Get(), selected ? kSelectedColor : randomLocked ? kLockedRandomColor : kTileColor);

    char text[32];
    glm::vec4 tag = kTagDark;
    if (button->PanelShown(UIGalleryButton::PanelSelected)) {
        std::snprintf(text, sizeof text, "Riding");
        tag = kTagGreen;
    } else if (button->PanelShown(UIGalleryButton::PanelSelectable)) {
        std::snprintf(text, sizeof text, "Select");
    } else if (button->PanelShown(UIGalleryButton::PanelVideo)) {
        // IsClickable also refuses during a roulette, so video tags turn grey while it runs.
        button->VideoText(text, sizeof text);
        tag = button->IsClickable() ? kTagVideo : kGreyed;
    } else if (button->PanelShown(UIGalleryButton::PanelPrice)) {
        button->PriceText(text, sizeof text);
        tag = button->IsClickable() ? kTagDark : kGreyed;
    } else {
        // What is left is a locked Price item on a random page, which cannot be bought alone.
        std::snprintf(text, sizeof text, "?");
    }
    SetTextOf(tile.tagText.Get(), text);
    SetActiveOf(tile.tagIcon.Get(), button->PanelShown(UIGalleryButton::PanelPrice));
    SetColor(tile.tagImage.Get(), tag);
}

} // namespace Morvane
