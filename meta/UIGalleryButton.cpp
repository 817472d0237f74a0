/*
 * Decides what a gallery tile shows and what a tap on it does, and also runs the gems offer and
 * the weapon damage panel. A tile stores no unlock or selection state: it asks the item, the
 * gallery and the video service when needed. IsClickable is the common gate, which OnButtonClick
 * passes before acting and UpdateOffer watches to announce a video. A watched video ends in the
 * item's counter or, for the offer, in the gem balance.
 */
#include "meta/UIGalleryButton.h"

#include "ads/IRewardedVideoService.h"
#include "economy/CurrencyGems.h"
#include "flow/SaveData.h"
#include "meta/MetaAssets.h"
#include "meta/UIGallery.h"
#include "meta/Unlockable.h"
#include "platform/core/SceneObject.h"
#include "platform/service/DataStore.h"
#include "ui/ElementSetters.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace Morvane {

using Game::Meta::AssetUnlockMode;

void FormatGrouped(int value, char* out, std::size_t size) {
    if (size == 0) return;
    char digits[16];
    const bool negative = value < 0;
    // Widened before negating, because the lowest int has no positive counterpart in int.
    const long long magnitude = negative ? -static_cast<long long>(value) : value;
    const int n = std::snprintf(digits, sizeof digits, "%lld", magnitude);
    std::size_t at = 0;
    if (negative && at + 1 < size) out[at++] = '-';
    for (int i = 0; i < n && at + 1 < size; ++i) {
        // A comma goes in when the digits left are a multiple of three: 1500 has n = 4, so at i =
        // 1 three are left and the result is 1,500. The size checks keep a place for the
        // terminator, so a short buffer gets cut text.
        if (i > 0 && (n - i) % 3 == 0 && at + 2 < size) out[at++] = ',';
        out[at++] = digits[i];
    }
    out[at] = '\0';
}

namespace {
// One more video toward a video item; the one that reaches its count unlocks it.
void AddWatchedVideo(Unlockable& unlockable) {
    if (unlockable.UnlockMode() != AssetUnlockMode::RewardVideo || unlockable.IsUnlocked()) return;
    if (Engine::ObservableValue<int>* watched = unlockable.WatchedRv()) watched->Set(watched->Get() + 1);
}
} // namespace

UIGalleryButton::UIGalleryButton(UIGallery& gallery, std::shared_ptr<Unlockable> unlockable, ButtonMode mode)
    : _gallery(gallery), _unlockable(std::move(unlockable)), _mode(mode) {
    // Without an item the index stays 0; Selected tests the item first, so that 0 is not mistaken
    // for a selection.
    if (!_unlockable) return;
    if (const Game::Meta::MetaAssets* meta = _gallery.Meta()) _characterIndex = meta->GetIndex(*_unlockable);
    _price = _unlockable->Price();
}

std::string UIGalleryButton::PlacementId() const {
    if (!_unlockable) return {};
    std::string id = PLACEMENT_ID_FORMAT;
    id.replace(id.find("{0}"), 3, _unlockable->AssetName());
    return id;
}

bool UIGalleryButton::Unlocked() const {
    return _unlockable && _unlockable->IsUnlocked();
}

bool UIGalleryButton::Selected() const {
    // Selection belongs to the gallery, per category, so picking another item changes this answer
    // without touching the tile.
    return _unlockable && _gallery.SelectedIndex(_unlockable->Type()) == _characterIndex;
}

Ads::IRewardedVideoService* UIGalleryButton::Service() const {
    return Engine::DataStore::Of(_gallery.GetScene()).Services().Get<Ads::IRewardedVideoService>();
}

bool UIGalleryButton::IsClickable() const {
    if (!_unlockable || Selected() || _gallery.PlayingRoulette()) return false;
    // An unlocked item can be selected whatever its mode. A locked video item ignores the page's
    // mode and needs a ready, idle service and a count below its target, so 3 of 3 refuses.
    if (Unlocked()) return true;
    if (_unlockable->UnlockMode() == AssetUnlockMode::RewardVideo) {
        const Ads::IRewardedVideoService* service = Service();
        const Engine::ObservableValue<int>* watched = _unlockable->WatchedRv();
        return service && service->isRewardedVideoAdAvailable() && !service->isRewardedVideoAdShowing() &&
               (watched ? watched->Get() : 0) < _unlockable->RvCountToUnlock();
    }
    return _mode == ButtonMode::Buy && _gallery.Gems() >= _unlockable->Price();
}

// For a given item at most one panel answers true, which lets the screen test them in a chain.
// Every mode other than Price counts as video here.
bool UIGalleryButton::PanelShown(Panel panel) const {
    if (!_unlockable) return false;
    const bool unlocked = Unlocked();
    const bool price = _unlockable->UnlockMode() == AssetUnlockMode::Price;
    switch (panel) {
    case PanelLockedRandom:
        return _mode == ButtonMode::Random && !unlocked && price;
    case PanelSelectable:
        return unlocked && !Selected();
    case PanelSelected:
        return unlocked && Selected();
    case PanelVideo:
        return !unlocked && !price;
    case PanelPrice:
        return _mode == ButtonMode::Buy && !unlocked && price;
    case PanelCount:
        break;
    }
    return false;
}

void UIGalleryButton::SetEnabled(bool enabled) {
    // Forgetting the last state makes a video tile that comes back on screen count as newly
    // clickable, so UpdateOffer announces it again.
    if (!enabled) {
        _informedOffered = false;
        _prevButtonState = false;
    }
    _enabled = enabled;
}

void UIGalleryButton::VideoText(char* out, std::size_t size) const {
    const Engine::ObservableValue<int>* watched = _unlockable ? _unlockable->WatchedRv() : nullptr;
    std::snprintf(out, size, "%d/%d", watched ? watched->Get() : 0,
                  _unlockable ? _unlockable->RvCountToUnlock() : 0);
}

void UIGalleryButton::PriceText(char* out, std::size_t size) const {
    FormatGrouped(_price, out, size);
}

void UIGalleryButton::UpdateOffer() {
    if (!_enabled || !_unlockable || Unlocked() || _unlockable->UnlockMode() != AssetUnlockMode::RewardVideo)
        return;
    const bool state = IsClickable();
    // Only the change from not clickable to clickable notifies: states no, yes, yes, no, yes give
    // two notifications.
    if (state && !_prevButtonState) {
        if (Ads::IRewardedVideoService* service = Service()) service->InformAdVideoSuggested(PlacementId());
        _informedOffered = true;
    }
    _prevButtonState = state;
}

void UIGalleryButton::OnButtonClick() {
    // Tested again at the tap, since gems, video availability or the roulette may have changed
    // since the tile was drawn.
    if (!_unlockable || !_enabled || !IsClickable()) return;
    if (Unlocked()) {
        _gallery.Select(_unlockable->Type(), _characterIndex);
        return;
    }
    if (_unlockable->UnlockMode() == AssetUnlockMode::RewardVideo) {
        _informedOffered = false;
        Ads::IRewardedVideoService* service = Service();
        if (!service) return;
        // The tile may be rebuilt while the video plays: the reward finds the item itself.
        service->ShowRewardedVideo(PlacementId(), [item = std::weak_ptr<Unlockable>(_unlockable)] {
            if (auto unlockable = item.lock()) AddWatchedVideo(*unlockable);
        });
        return;
    }
    if (_mode == ButtonMode::Buy) _gallery.Buy(_unlockable);
}

void UIGalleryButton::OnRewarded() {
    if (_unlockable) AddWatchedVideo(*_unlockable);
}

void UIGalleryGetMoreGemsButton::OnCreated() {
    const Game::Meta::MetaAssets* meta = Game::Meta::MetaAssets::Instance();
    SaveData::RegisterSavedDataBank(Settings(), _getMoreGemsValue,
                                    meta ? meta->GetMoreGemsStartValue() : 100);
}

bool UIGalleryGetMoreGemsButton::TryShowVideo() {
    Ads::IRewardedVideoService* service =
        Engine::DataStore::Of(GetScene()).Services().Get<Ads::IRewardedVideoService>();
    if (!service || !service->isRewardedVideoAdAvailable()) return false;
    // The callback holds a handle and not a raw pointer, because the component may be gone when
    // the video ends; no gems are added then.
    return service->ShowRewardedVideo(PLACEMENT, [self = Engine::Ref<UIGalleryGetMoreGemsButton>(this)] {
        if (UIGalleryGetMoreGemsButton* button = self.Get()) button->OnRewarded();
    });
}

void UIGalleryGetMoreGemsButton::OnRewarded() {
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->IncreaseAndInvoke(_getMoreGemsValue.Get());
}

void UIGalleryWeaponStats::Show(bool show) {
    if (Object().ActiveSelf() != show) Object().SetActive(show);
}

// Negative damage counts as none and hides the panel. Hiding leaves _shown alone, so damage 12,
// then none, then 12 shows the panel again with its text already in place.
void UIGalleryWeaponStats::ShowFor(const Unlockable* unlockable) {
    const int damage = unlockable && damageOf ? std::max(damageOf(*unlockable), 0) : 0;
    Show(damage > 0);
    if (damage <= 0 || damage == _shown) return;
    _shown = damage;
    char text[16];
    // to_chars writes no terminator, so the length comes from its end pointer.
    char* end = std::to_chars(text, text + sizeof text, damage).ptr;
    SetTextOf(damageValue.Get(), std::string_view(text, static_cast<std::size_t>(end - text)));
}

} // namespace Morvane
