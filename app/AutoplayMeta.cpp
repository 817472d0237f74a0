/*
 * Chooses which interface element an autoplaying run presses next on the start screen and on the
 * monster unlock screen. OnStartScreen draws the wishes for one start screen, Wants tells whether
 * something is still to be done or waited for, Next names the element, and Pressed hears how that
 * press went. Wants and Next look at the advertisement, the gallery, the bonus offer and then the
 * wishes, in that order, and must stay in step.
 */
#include "app/AutoplayMeta.h"

#include "ads/UI_BonusLevelOffer.h"
#include "ads/UI_RideSpecialAd.h"
#include "meta/UIGallery.h"
#include "meta/UI_MonsterUnlockScreen.h"
#include "platform/core/Scene.h"
#include "platform/service/AdService.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace Morvane {

using Game::Meta::UnlockableType;

namespace {
const char* TabName(UnlockableType type) {
    switch (type) {
    case UnlockableType::Water:
        return "TabWater";
    case UnlockableType::Sky:
        return "TabSky";
    case UnlockableType::Land:
        break;
    }
    return "TabLand";
}
} // namespace

void AutoplayMeta::OnStartScreen() {
    ++_startScreens;
    // With the defaults 2 and 3, start screen 1 gives -1 and no visit, while screens 2, 5 and 8
    // give 0, 3 and 6 and want the gallery. A galleryEvery of 0 or less leaves the first visit
    // alone and keeps the modulo from dividing by zero.
    const int since = _startScreens - _tuning.galleryFirstVisit;
    _wantGallery = since >= 0 && (_tuning.galleryEvery <= 0 ? since == 0 : since % _tuning.galleryEvery == 0);
    _galleryTries = 0;
    _presses = 0;
    // Drawn at every start screen, so the draws do not depend on what the screen offers.
    const bool special = _random.Value() < _tuning.specialRideChance;
    _wantSpecial = _startScreens >= 2 && special;
    _offerDecided = false;
}

const char* AutoplayMeta::UnlockChoice(Engine::Scene& scene) {
    const UI_MonsterUnlockScreen* screen = scene.FindObjectOfType<UI_MonsterUnlockScreen>();
    if (!screen || !screen->IsShowing() || screen->Claiming()) return nullptr;
    if (screen->IsFree()) return "MonsterUnlockFree";
    // A new draw on every call could change the answer while the screen is still up, so the draw
    // is kept until the showing number changes.
    if (screen->Showings() != _unlockShowing) {
        _unlockShowing = screen->Showings();
        _unlockByVideo = _random.Value() < _tuning.unlockVideoChance;
    }
    // One video per showing: one that failed or was closed is not asked for again.
    const bool tried = screen->CurrentNotice() != UI_MonsterUnlockScreen::Notice::None;
    return _unlockByVideo && !tried ? "MonsterUnlockVideo" : "MonsterUnlockSkip";
}

bool AutoplayMeta::Wants(Engine::Scene& scene) {
    if (Engine::AdService::Of(scene).Current()) {
        _wantSpecial = false;
        return true;
    }
    if (const UIGallery* gallery = UIGallery::Instance(); gallery && gallery->IsOpened()) return true;
    if (const UI_BonusLevelOffer* offer = scene.FindObjectOfType<UI_BonusLevelOffer>();
        offer && offer->IsShowing())
        return true;
    // No offer is on the screen here, so the next one gets a draw of its own.
    _offerDecided = false;
    if (_wantGallery) return true;
    if (_wantSpecial) {
        const UI_RideSpecialAd* special = scene.FindObjectOfType<UI_RideSpecialAd>();
        if (special && special->Shown()) return true;
        _wantSpecial = false;
    }
    return false;
}

const char* AutoplayMeta::Next(Engine::Scene& scene) {
    if (Engine::AdService::Of(scene).Current()) return nullptr;
    if (const UIGallery* gallery = UIGallery::Instance(); gallery && gallery->IsOpened())
        return GalleryStep(*gallery);
    if (const UI_BonusLevelOffer* offer = scene.FindObjectOfType<UI_BonusLevelOffer>();
        offer && offer->IsShowing()) {
        // Next is asked again while the offer stays up; the first draw holds until the offer is
        // gone.
        if (!_offerDecided) {
            _offerDecided = true;
            _enterBonus = _random.Value() < _tuning.bonusEnterChance;
        }
        if (!_enterBonus) return "Skip";
        return offer->EnterWithVideo() ? "PlayVideo" : "Play";
    }
    if (_wantGallery) return "GalleryOpen";
    if (_wantSpecial) return "RideSpecial";
    return nullptr;
}

void AutoplayMeta::Pressed(const char* name, bool landed) {
    const std::string_view pressed(name);
    if (pressed != "GalleryOpen" && pressed != "RideSpecial") return;
    // A press may come before the screen listens (it is popping in): the wish stays until the
    // gallery opens or the video starts, and what never answers is given up after a while.
    if (++_galleryTries > (landed ? 4 : 60)) {
        _wantGallery = false;
        _wantSpecial = false;
    }
}

const char* AutoplayMeta::GalleryStep(const UIGallery& gallery) {
    // The first step inside the opened gallery still finds the wish set, so a visit counts once.
    if (_wantGallery) ++_galleryVisits;
    _wantGallery = false;
    if (gallery.PlayingRoulette()) return nullptr;
    // Waiting for the roulette uses up no press. With the default of 60, the 61st step asks to
    // close.
    if (++_presses > _tuning.galleryPresses) return "GalleryClose";
    if (const UIGalleryPage* page = gallery.CurrentPage()) {
        const int slots = std::min<int>(static_cast<int>(page->Buttons.size()), 9);
        for (int i = 0; i < slots; ++i) {
            const UIGalleryButton& tile = *page->Buttons[static_cast<std::size_t>(i)];
            if (!tile.Unlocked() && tile.PanelShown(UIGalleryButton::PanelPrice) && tile.IsClickable()) {
                std::snprintf(_tile, sizeof _tile, "Tile%d", i);
                // The name lives in this object's buffer and is overwritten by the next tile
                // chosen.
                return _tile;
            }
        }
    }
    if (gallery.RandomUnlockInteractable()) return "RandomUnlock";
    if (gallery.CurrentPageIndex() + 1 < static_cast<int>(gallery.Pages().size())) return "PageNext";
    const auto& tabs = gallery.Tabs();
    // The last tab has no successor, so from there the loop finds nothing and the gallery closes.
    for (std::size_t t = 0; t + 1 < tabs.size(); ++t)
        if (tabs[t].Category == gallery.CurrentCategory()) return TabName(tabs[t + 1].Category);
    return "GalleryClose";
}

} // namespace Morvane
