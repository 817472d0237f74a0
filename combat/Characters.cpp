#include "combat/Characters.h"

#include "combat/Character.h"
#include "combat/Switchable.h"
#include "flow/Level.h"
#include "flow/LevelManager.h"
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

void Characters::SetCurrent(Switchable* current) {
    _current = current;
}

void Characters::Set(Switchable& character, const glm::vec3& position, bool move, bool resetCameraState) {
    character.Initialize(_current.Get(), position, move);

    DefaultCamera* camera = _camera ? _camera.Get() : DefaultCamera::Instance();
    if (camera) camera->SetCharacterFollowable(character.GetFollowable(), resetCameraState);

    const FollowableManager* manager = FollowableManager::Instance();
    if (PlayerFollower* follower = manager ? manager->PlayerFollowable.Get() : nullptr) {
        if (Character* rider = character.GetCharacter()) follower->Setup(*rider);
        if (camera) camera->SetAnotherFollowable(follower->GetFollowable());
    }

    _current = &character;
    _onUpdated.Raise(character);
}

void Characters::SetSpecial() {
    _usingSpecial = true;
    if (!_special) return;
    Switchable* special = ObjectPools::Of(GetScene()).Take<Switchable>(*_special);
    if (!special) return;
    // The built level's path and the current level's sideways limits.
    const LevelBuilderPhase* builder = GetScene().FindObjectOfType<LevelBuilderPhase>(true);
    if (const LevelPrefab* level = builder ? builder->LevelInstantiated() : nullptr) {
        const LevelManager* manager = LevelManager::Instance();
        const Level* current = manager ? manager->Level().get() : nullptr;
        const SideMinMax side = current && current->SideMinMax() ? *current->SideMinMax() : SideMinMax{};
        special->Initialize(level->Path(), side.Min, side.Max);
    }
    const Switchable* current = _current.Get();
    const glm::vec3 position = current ? current->Object().Position() : glm::vec3(0.0f);
    Set(*special, position, false, true);
}

} // namespace Morvane
