// A small collection for tests: a catalogue with the three rarities (Common 100, Rare 300,
// Legendary 1000 gems) and the three categories, filled with unlockables by Add, and a player save
// on it. Bind it to a scene's settings through an Unlockables manager (Manager), or alone (Bind).
#pragma once
#include "meta/MetaAssets.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "platform/core/SceneObject.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace Morvane {

struct CollectionFixture {
    using UnlockableType = Game::Meta::UnlockableType;
    using Mode = Game::Meta::AssetUnlockMode;

    std::shared_ptr<Game::Meta::MetaAssets> meta = std::make_shared<Game::Meta::MetaAssets>();
    std::shared_ptr<Game::Meta::PlayerSave> save = std::make_shared<Game::Meta::PlayerSave>(meta);

    CollectionFixture() {
        meta->rarities[RarityType::Common] = {100, glm::vec4(1.0f), "Common", 0};
        meta->rarities[RarityType::Rare] = {300, glm::vec4(1.0f), "Rare", 1};
        meta->rarities[RarityType::Legendary] = {1000, glm::vec4(1.0f), "Legendary", 2};
        for (const UnlockableType type : Game::Meta::kUnlockableTypes) {
            meta->unlockableTypes[type].label = std::string(Game::Meta::NameOf(type));
            meta->unlockables[type];
        }
    }

    std::shared_ptr<Unlockable> Add(const std::string& name, UnlockableType type = UnlockableType::Land,
                                    RarityType rarity = RarityType::Common, Mode mode = Mode::Price) {
        auto unlockable = std::make_shared<Unlockable>(name, name);
        unlockable->type = type;
        unlockable->rarity = rarity;
        unlockable->unlockMode = mode;
        meta->unlockables[type].push_back(unlockable);
        return unlockable;
    }
    std::shared_ptr<Unlockable> AddAlwaysUnlocked(const std::string& name, UnlockableType type) {
        auto unlockable = Add(name, type);
        unlockable->isAlwaysUnlocked = true;
        return unlockable;
    }
    void Progression(std::initializer_list<std::shared_ptr<Unlockable>> entries) {
        meta->unlockableCharactersByProgression.assign(entries.begin(), entries.end());
    }

    // The collection's manager on `object`, wired to this catalogue and save; it binds them when
    // the scene starts.
    Unlockables& Manager(Engine::SceneObject& object) const {
        Unlockables& manager = object.AddComponent<Unlockables>();
        manager.SetMetaAssets(meta);
        manager.SetPlayerSave(save);
        return manager;
    }
    // Binds the catalogue and the save to `store` without a scene.
    void Bind(Engine::SettingsStore& store, int remoteMoreGems = 250) const {
        meta->Initialize(store, remoteMoreGems);
        save->Initialize(store);
    }
};

// One unlockable bound to `store` on its own, locked or unlocked.
inline std::shared_ptr<Unlockable> BoundUnlockable(Engine::SettingsStore& store, const std::string& name,
                                                   bool unlocked) {
    auto unlockable = std::make_shared<Unlockable>(name, name);
    unlockable->Initialize(store);
    if (unlocked) unlockable->Unlock();
    return unlockable;
}

} // namespace Morvane
