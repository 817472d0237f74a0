#pragma once
#include "movement/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <optional>

namespace Game::Meta {
class PlayerSave;
}

namespace Morvane {

class DefaultCamera;
class LevelBuilderPhase;
class UIGallery;
class Unlockable;
class UnlockableEvent;

// Turns the gallery into the world: while it is open the camera takes its shop view; the selected
// or newly unlocked character is ridden at once, in the place of the rider on screen; a purchase
// is paid in gems. With the gallery closed, only an unlock of the level's own category changes the
// rider. Closing the gallery rides the equipped character of the level's own category,
// whatever was chosen in another tab.
class ShopListener : public Engine::Component {
public:
    // --- editor data
    std::shared_ptr<Game::Meta::PlayerSave> playerSave;
    std::shared_ptr<UnlockableEvent> onItemBought;   // the gallery's purchase event
    std::shared_ptr<UnlockableEvent> onItemUnlocked; // the catalogue's unlock event
    std::shared_ptr<UnlockableEvent> onItemSelected; // the gallery's selection event
    Engine::Ref<LevelBuilderPhase> builder;
    Engine::Ref<DefaultCamera> cam;
    // Bound to the gallery's opened, closed and tab-changed events.
    void Listen(UIGallery& gallery);

    void OnOpened();
    void OnClosed();
    void OnShopCategoryChanged();
    void OnItemBought(const std::shared_ptr<Unlockable>& item);
    void OnItemUnlocked(const std::shared_ptr<Unlockable>& item);
    void OnItemSelected(const std::shared_ptr<Unlockable>& item);
    void Ride(const std::shared_ptr<Unlockable>& item);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::optional<CameraState> _previousState;
    Engine::Ref<UIGallery> _gallery;
};

} // namespace Morvane
