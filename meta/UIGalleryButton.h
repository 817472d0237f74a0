#pragma once
#include "meta/UnlockableTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/service/ObservableValue.h"

#include <functional>
#include <memory>
#include <string>

namespace Ads {
class IRewardedVideoService;
}

namespace Engine {
class Image;
}

namespace Morvane {

class TextLabel;
class Unlockable;
class UIGallery;

// One tile of a gallery page: an unlockable's icon and state (locked, price, videos watched,
// selectable, selected), and the one thing a tap on it does: select it, buy it, or ask for a video
// toward it. The gallery owns its tiles and redraws them from what they answer here.
class UIGalleryButton {
public:
    // How the tile's page unlocks: by a random draw (a Price item cannot be bought alone) or by
    // buying each Price item for its price.
    enum class ButtonMode : int { Random = 0, Buy = 1 };
    // The tile's badges, in the order the artwork lays them out.
    enum Panel : int {
        PanelLockedRandom = 0,
        PanelSelectable = 1,
        PanelSelected = 2,
        PanelVideo = 3,
        PanelPrice = 4,
        PanelCount
    };

    static constexpr const char* PLACEMENT_ID_FORMAT = "WatchSkinVideo:{0}";

    UIGalleryButton(UIGallery& gallery, std::shared_ptr<Unlockable> unlockable, ButtonMode mode);

    const std::shared_ptr<Unlockable>& GetUnlockable() const { return _unlockable; }
    int CharacterIndex() const { return _characterIndex; }
    ButtonMode Mode() const { return _mode; }
    void SetButtonMode(ButtonMode mode) { _mode = mode; }
    int Price() const { return _price; }
    // "WatchSkinVideo:<asset>", empty without an item.
    std::string PlacementId() const;

    bool Unlocked() const;
    bool Selected() const;
    bool IsClickable() const;
    bool PanelShown(Panel panel) const;
    // The roulette's highlight.
    bool IsHighlighted() const { return _highlighted; }
    void SetHighlighted(bool on) { _highlighted = on; }
    // Only the page on screen takes input and offers videos.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Watched / needed videos, or the price grouped by thousands ("1,500").
    void VideoText(char* out, std::size_t size) const;
    void PriceText(char* out, std::size_t size) const;

    void OnButtonClick();
    // The video for this tile was watched to the end.
    void OnRewarded();
    // Sends one suggested notification each time a locked video tile becomes clickable.
    void UpdateOffer();

private:
    Ads::IRewardedVideoService* Service() const;

    UIGallery& _gallery;
    std::shared_ptr<Unlockable> _unlockable;
    int _characterIndex = 0;
    int _price = 0;
    ButtonMode _mode = ButtonMode::Random;
    bool _highlighted = false;
    bool _enabled = true;
    bool _informedOffered = true;
    bool _prevButtonState = false;
};

// "1500" as "1,500": the tile's and the random button's numbers.
void FormatGrouped(int value, char* out, std::size_t size);

// The gallery's "more gems" offer: a rewarded video worth a fixed amount of gems. The amount is
// stored the first time it is read (the remote amount or the catalogue's, as the catalogue says)
// and stays what it was from then on, whatever the remote says later.
class UIGalleryGetMoreGemsButton : public Engine::Component {
public:
    static constexpr const char* VALUE_NAME = "GalleryGetMoreGemsValue";
    static constexpr const char* PLACEMENT = "Gallery_Get_More_Gems";

    Engine::ObservableValueAsset<int>& GetMoreGemsValue() { return _getMoreGemsValue; }
    int Amount() const { return _getMoreGemsValue.Get(); }
    // Asks for the video; false when none can be shown now.
    bool TryShowVideo();
    // The video was watched to the end: the gems are added (saved with the other balances).
    void OnRewarded();

    void OnCreated() override;

private:
    Engine::ObservableValueAsset<int> _getMoreGemsValue{VALUE_NAME};
};

// A small weapon panel of the gallery: the damage one volley of a character's weapon deals, read
// from the game's weapon data through `damageOf` (set once by the game). The text is written only
// when the shown value changes.
class UIGalleryWeaponStats : public Engine::Component {
public:
    // --- editor data
    Engine::Ref<Engine::Image> damageIcon;
    Engine::Ref<TextLabel> damageValue;
    // The damage of the unlockable's weapon, 0 when it has none.
    std::function<int(const Unlockable&)> damageOf;

    void Show(bool show);
    // Shows the stats of `unlockable`, or hides the panel when there are none to show.
    void ShowFor(const Unlockable* unlockable);
    int ShownDamage() const { return _shown; }

private:
    int _shown = -1;
};

} // namespace Morvane
