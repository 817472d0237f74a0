#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Image;
class ModelView;
class SceneObject;
} // namespace Engine

namespace Morvane {

class BuiltScreen;
class TextLabel;
class UIGallery;
class UIGalleryButton;
class UIGalleryGetMoreGemsButton;
class UIGalleryWeaponStats;
class Unlockable;

// The gallery drawn on its screen file ("gallery") and the start screen's "GalleryOpen" button,
// bound by element name:
//   GalleryClose, TabLand/TabWater/TabSky, PagePrev/PageNext, PageTitle, PageDots, GalleryGemsText
//   Tile0..Tile8         one page's tiles: <tile>Model (the turning model), <tile>Lock, <tile>Glow
//                        (the roulette's light), <tile>Tag and <tile>TagText (price, videos,
//                        "Select", "Riding" or "?")
//   RandomUnlock         with RandomUnlockCost; hidden where the page does not draw at random
//   MoreGems             with MoreGemsLabel: "+<gems>" for a video, "No video" while none can play
//   WeaponStats          with WeaponStatsIcon and WeaponStatsValue: the ridden character's weapon
// The arrows turn the pages, and so does a swipe across the tiles (a tile under a swipe is not
// pressed). Everything is read from the gallery each frame and
// written only when it changed, so an open gallery allocates nothing frame to frame.
// A sideways drag across the gallery's tiles: past SWIPE_DISTANCE it turns one page (the tile the
// finger began on hears a cancel, not a press).
class UIGallerySwipe : public Engine::PointerComponent {
public:
    static constexpr float SWIPE_DISTANCE = 160.0f; // reference units sideways

    Engine::Ref<UIGallery> gallery;
    bool AcceptsDrag(const glm::vec2& delta) const override;
    void OnBeginDrag(const Engine::PointerEvent& e) override { _startX = e.position.x; }
    void OnEndDrag(const Engine::PointerEvent& e) override;

private:
    float _startX = 0.0f;
};

class UIGalleryScreen : public Engine::Component {
public:
    static constexpr int TILE_SLOTS = 9;

    // Binds the screens; faults name a missing element.
    void Bind(UIGallery& gallery, BuiltScreen& screen, BuiltScreen* start,
              UIGalleryGetMoreGemsButton* moreGems);
    const std::vector<std::string>& Faults() const { return _faults; }
    // The weapon panel (its damage lookup is the game's to set), or none.
    UIGalleryWeaponStats* WeaponStats() const { return _weaponStats.Get(); }

    void OnLateUpdate() override;

private:
    struct Tile {
        Engine::Ref<Engine::SceneObject> object, lock, glow, tag, tagIcon;
        Engine::Ref<Engine::Image> image, tagImage;
        Engine::Ref<Engine::ModelView> model;
        Engine::Ref<TextLabel> tagText;
        const Unlockable* shown = nullptr;
        bool locked = false;
    };
    UIGalleryButton* TileButton(int slot) const;
    void Refresh();
    void RefreshTile(Tile& tile, const UIGalleryButton* button);

    Engine::Ref<UIGallery> _gallery;
    Engine::Ref<UIGalleryGetMoreGemsButton> _moreGems;
    Engine::Ref<UIGalleryWeaponStats> _weaponStats;
    Engine::Ref<Engine::SceneObject> _root, _randomUnlock, _prev, _next, _tiles;
    Engine::Ref<Engine::Image> _randomImage, _moreGemsImage;
    std::array<Engine::Ref<Engine::Image>, 3> _tabImages;
    Engine::Ref<TextLabel> _pageTitle, _pageDots, _gems, _randomCost, _moreGemsLabel;
    std::array<Tile, TILE_SLOTS> _slots;
    std::vector<std::string> _faults;
};

} // namespace Morvane
