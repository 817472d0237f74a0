/*
 * Carries what happens in the gallery over to the camera, the rider on screen and the gem balance.
 * Item events are taken from OnCreated on and the gallery's own events from Listen on; OnDestroyed
 * drops both by owner. Selection, unlock, tab change and closing meet in Ride, which does the swap
 * and ignores a null item. The camera's state is kept in _previousState between opening and
 * closing.
 */
#include "ads/ShopListener.h"

#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "economy/CurrencyGems.h"
#include "economy/ProgressPhase.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "level/LevelBuilderPhase.h"
#include "meta/PlayerSave.h"
#include "meta/UIGallery.h"
#include "meta/Unlockable.h"
#include "meta/UnlockableEvent.h"
#include "meta/Unlockables.h"
#include "movement/DefaultCamera.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

namespace {
// The category of the level being played, none without a level.
std::optional<Game::Meta::UnlockableType> LevelCategoryNow() {
    const LevelManager* manager = LevelManager::Instance();
    if (!manager || !manager->Level()) return std::nullopt;
    return Game::Meta::UnlockableTypeOf(manager->Level()->Category());
}
} // namespace

void ShopListener::OnCreated() {
    if (onItemBought)
        onItemBought->Subscribe([this](const std::shared_ptr<Unlockable>& item) { OnItemBought(item); },
                                this);
    if (onItemUnlocked)
        onItemUnlocked->Subscribe([this](const std::shared_ptr<Unlockable>& item) { OnItemUnlocked(item); },
                                  this);
    if (onItemSelected)
        onItemSelected->Subscribe([this](const std::shared_ptr<Unlockable>& item) { OnItemSelected(item); },
                                  this);
}

void ShopListener::OnDestroyed() {
    // The three events are optional editor data, so a null one is skipped here just as OnCreated
    // skipped it.
    for (const auto& event : {onItemBought, onItemUnlocked, onItemSelected})
        if (event) event->UnsubscribeOwner(this);
    if (UIGallery* gallery = _gallery.Get()) {
        gallery->OnOpened().RemoveOwner(this);
        gallery->OnClosed().RemoveOwner(this);
        gallery->OnCurrentTabChanged().RemoveOwner(this);
    }
}

void ShopListener::Listen(UIGallery& gallery) {
    _gallery = &gallery;
    gallery.OnOpened().Add([this] { OnOpened(); }, this);
    gallery.OnClosed().Add([this] { OnClosed(); }, this);
    gallery.OnCurrentTabChanged().Add([this] { OnShopCategoryChanged(); }, this);
}

void ShopListener::OnOpened() {
    if (DefaultCamera* camera = cam.Get()) {
        // Read before SetState overwrites it, because OnClosed returns the camera to this state.
        _previousState = camera->State;
        camera->SetState(CameraState::Shop);
    }
}

void ShopListener::OnClosed() {
    if (DefaultCamera* camera = cam.Get()) {
        // A close with nothing stored sets the camera's present state again, so it stays where it
        // is.
        camera->SetState(_previousState.value_or(camera->State));
        _previousState.reset();
    }
    const std::optional<Game::Meta::UnlockableType> category = LevelCategoryNow();
    if (playerSave && category) Ride(playerSave->Equipped(*category));
}

void ShopListener::OnShopCategoryChanged() {
    if (const UIGallery* gallery = UIGallery::Instance(); gallery && gallery->IsOpened())
        Ride(gallery->GetSelection());
}

void ShopListener::OnItemBought(const std::shared_ptr<Unlockable>& item) {
    if (!item) return;
    if (CurrencyGems* gems = CurrencyGems::Instance()) gems->DecreaseAndInvoke(item->Price());
}

void ShopListener::OnItemSelected(const std::shared_ptr<Unlockable>& item) {
    // Every unlock selects its item, also with the gallery closed (a won level's unlock): then only
    // an item of the level's own category changes the rider, as for the unlock itself.
    OnItemUnlocked(item);
}

void ShopListener::OnItemUnlocked(const std::shared_ptr<Unlockable>& item) {
    if (!item) return;
    const UIGallery* gallery = UIGallery::Instance();
    // An empty optional equals no value, so with the gallery closed and no level loaded nothing is
    // ridden.
    if ((gallery && gallery->IsOpened()) || LevelCategoryNow() == item->Type()) Ride(item);
}

void ShopListener::Ride(const std::shared_ptr<Unlockable>& item) {
    if (!item) return;
    const Unlockables* unlockables = Unlockables::Instance();
    // An unlock also selects its item, so the same one can arrive twice; the one already ridden
    // stops here and is not built again.
    if (unlockables && unlockables->FindAndGetRidable() == item) return;
    // Done before the checks below, so the choice is recorded even when no fighter is on screen to
    // replace.
    item->Ride();
    Characters* roster = Characters::Instance();
    Switchable* fighter = roster ? roster->Current() : nullptr;
    LevelBuilderPhase* levelBuilder = builder.Get();
    if (!fighter || !levelBuilder) return;
    // Place and rotation are copied before SetCharacter, which may replace the current fighter.
    const glm::vec3 position = fighter->Object().Position();
    const glm::quat rotation = fighter->Object().Rotation();
    levelBuilder->SetCharacter(item, position, false, false);
    const LevelSequence* sequence = LevelSequence::Instance();
    // The cast gives null for a null or different phase, so the steps below run only in a
    // ProgressPhase.
    if (!sequence || !dynamic_cast<const ProgressPhase*>(sequence->Current())) return;
    // Asked from the roster again, as `fighter` may be the old character by now. The roster itself
    // is known to exist, since `fighter` came from it.
    if (Switchable* rider = roster->Current()) {
        rider->Object().SetPositionAndRotation(position, rotation);
        if (Character* character = rider->GetCharacter()) character->Victory(true, false);
    }
}

} // namespace Morvane
