/*
 * Swaps the controlled fighter and rewires what depends on it. SetSpecial and SetOld both read the
 * outgoing fighter's position and hand over to Set, which initializes the newcomer, redirects the
 * camera and player follower, and only then records it and raises the event. References that are
 * not set fall back to a scene or singleton lookup on each use.
 */
#include "combat/Characters.h"

#include "combat/Character.h"
#include "combat/Switchable.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
#include "flow/MainPhase.h"
#include "flow/ObjectPools.h"
#include "level/LevelBuilderPhase.h"
#include "level/LevelPrefab.h"
#include "level/SideMinMax.h"
#include "movement/DefaultCamera.h"
#include "movement/FollowableManager.h"
#include "movement/PlayerFollower.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void Characters::SetCamera(DefaultCamera* camera) {
    _camera = camera;
}

void Characters::SetReset(LevelBuilderPhase* reset) {
    _reset = reset;
}

void Characters::SetMove(MainPhase* move) {
    _move = move;
}

void Characters::SetCurrent(Switchable* current) {
    _current = current;
}

void Characters::OnCreated() {
    SingletonBase<Characters>::OnCreated();
    // A duplicate stops here, before it searches the scene.
    if (IsDuplicate()) return;
    if (!_reset) _reset = GetScene().FindObjectOfType<LevelBuilderPhase>(true);
    if (!_move) _move = GetScene().FindObjectOfType<MainPhase>(true);
}

DefaultCamera* Characters::Camera() const {
    if (DefaultCamera* camera = _camera.Get()) return camera;
    return DefaultCamera::Instance();
}

LevelBuilderPhase* Characters::Reset() const {
    if (LevelBuilderPhase* reset = _reset.Get()) return reset;
    return GetScene().FindObjectOfType<LevelBuilderPhase>(true);
}

MainPhase* Characters::Move() const {
    if (MainPhase* move = _move.Get()) return move;
    return GetScene().FindObjectOfType<MainPhase>(true);
}

void Characters::Set(Switchable& character, const glm::vec3& position, bool move, bool resetCameraState) {
    // This must come before _current is overwritten, because the newcomer is handed the outgoing
    // fighter here; that is null for the first one.
    character.Initialize(_current.Get(), Move(), Reset(), position, move);

    DefaultCamera* camera = Camera();
    if (camera) camera->SetCharacterFollowable(character.GetFollowable(), resetCameraState);

    const FollowableManager* manager = FollowableManager::Instance();
    if (PlayerFollower* follower = manager ? manager->PlayerFollowable.Get() : nullptr) {
        if (Character* rider = character.GetCharacter()) follower->Setup(*rider);
        // This second followable is set only when a player follower exists; the camera's main
        // target above does not depend on it.
        if (camera) camera->SetAnotherFollowable(follower->GetFollowable());
    }

    // Stored before the event is raised, so a listener that calls Current() already gets the new
    // fighter.
    _current = &character;
    _onUpdated.Raise(character);
}

void Characters::SetSpecial() {
    // Set before the early returns, so UsingSpecial() is true even when no template is set or the
    // pool gives no copy.
    _usingSpecial = true;
    if (!_special) return;
    Switchable* special = ObjectPools::Of(GetScene()).Take<Switchable>(*_special);
    if (!special) return;
    // The built level's path and the current level's sideways limits.
    const LevelBuilderPhase* builder = Reset();
    if (const LevelPrefab* level = builder ? builder->LevelInstantiated() : nullptr) {
        const LevelManager* manager = LevelManager::Instance();
        const Level* current = manager ? manager->Level().get() : nullptr;
        // Without a level, or with a level that has no limits, a default SideMinMax is used.
        const SideMinMax side = current && current->SideMinMax() ? *current->SideMinMax() : SideMinMax{};
        // The path and limits are given before Set initializes the ride a second time with its
        // position.
        special->Initialize(level->Path(), side.Min, side.Max);
    }
    const Switchable* current = _current.Get();
    const glm::vec3 position = current ? current->Object().Position() : glm::vec3(0.0f);
    // Move is false here, whereas SetOld passes true.
    Set(*special, position, false, true);
}

void Characters::SetOld(Switchable& character) {
    // The player follower is pointed at the new fighter too: left on the old one, which goes back
    // to its pool, it would hold the camera on a spot the ride has left.
    const Switchable* current = _current.Get();
    const glm::vec3 position = current ? current->Object().Position() : glm::vec3(0.0f);
    Set(character, position, true, true);
}

} // namespace Morvane
