#include "combat/Character.h"
#include "combat/Damageable.h"
#include "combat/DefaultAmmunition.h"
#include "combat/DefaultMonster.h"
#include "combat/Equipment.h"
#include "combat/Health.h"
#include "combat/LevelBossSpawn.h"
#include "combat/MonsterEncounter.h"
#include "combat/Switchable.h"
#include "combat/TakeControlMonsterVictoryLogic.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/levels/LevelData.h"
#include "data/placeables/PlaceableData.h"
#include "flow/Level.h"
#include "level/LevelPrefab.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "meta/MetaAssets.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace Morvane {
namespace {

// The assets folder of the source tree this test was compiled from.
std::filesystem::path SourceAssets() {
    return std::filesystem::path(MORVANE_SOURCE_DIR) / "assets";
}

class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        folder = SourceAssets();
        library = AssetCheck::Load(folder, faults);
    }
    // A started scene holding an instance of the named level, not yet initialised.
    struct LevelScene {
        Engine::MemorySettings settings;
        Engine::Scene scene;
        std::shared_ptr<Level> level;
        LevelPrefab* prefab = nullptr;
    };
    std::unique_ptr<LevelScene> Instantiate(const std::string& name) const {
        auto built = std::make_unique<LevelScene>();
        built->scene.SetSettings(&built->settings);
        built->scene.Start();
        built->level = library->FindLevel(name);
        if (!built->level) return built;
        built->prefab = built->scene.Instantiate(*built->level->LevelPrefab()).GetComponent<LevelPrefab>();
        return built;
    }

    std::filesystem::path folder;
    AssetFaults faults;
    std::unique_ptr<AssetLibrary> library;
};

TEST_F(ShippedAssets, ValidateClean) {
    EXPECT_TRUE(faults.Empty()) << faults.Format(folder.string());
    std::ostringstream out;
    EXPECT_EQ(AssetCheck::Validate(folder, out), 0) << out.str();
}

TEST_F(ShippedAssets, CatalogueHasAHandcraftedLevelPerCategory) {
    const auto levels = library->CatalogueLevels();
    ASSERT_GE(levels.size(), 12u);
    std::set<LevelCategory> categories;
    for (const auto& level : levels) {
        ASSERT_TRUE(level);
        ASSERT_TRUE(level->LevelPrefab());
        categories.insert(level->Category());
    }
    EXPECT_EQ(categories,
              (std::set<LevelCategory>{LevelCategory::Land, LevelCategory::Water, LevelCategory::Sky}));
    EXPECT_TRUE(library->LandingStripTemplate());
    EXPECT_EQ(library->Catalogue().landingStrip.segments, 10);
    EXPECT_EQ(library->Catalogue().extras.size(), 2u);
}

// Each level builds into an instance that the level itself finds sound, and generation fills it
// (the `old` one is used as built), with the type its design is meant to have.
TEST_F(ShippedAssets, EveryLevelBuildsAndGenerates) {
    const std::map<std::string, LevelType> types{
        {"meadow", LevelType::Normal},    {"lagoon", LevelType::Tap},
        {"peaks", LevelType::Legendary},  {"orchard", LevelType::Normal},
        {"shoals", LevelType::Normal},    {"updraft", LevelType::Tap},
        {"quarry", LevelType::Legendary}, {"treasureCove", LevelType::Normal},
        {"ruins", LevelType::Legendary},  {"storm", LevelType::Normal},
        {"abyss", LevelType::Tap},        {"volcano", LevelType::Legendary},
        {"goldrush", LevelType::Normal},  {"dragonDen", LevelType::Legendary}};
    EXPECT_EQ(types.size(), library->Levels().size()) << "a level file without an expected type";
    for (const auto& [name, type] : types) {
        SCOPED_TRACE(name);
        const auto built = Instantiate(name);
        const std::shared_ptr<Level>& level = built->level;
        LevelPrefab* prefab = built->prefab;
        ASSERT_TRUE(level && prefab);
        const std::vector<std::string> problems = prefab->Validate();
        EXPECT_TRUE(problems.empty()) << problems.front();

        level->Initialize(0, false);
        prefab->Initialize(level);
        EXPECT_EQ(prefab->LevelType(), type);
        EXPECT_TRUE(prefab->LevelBossSpawn());
        std::vector<Placeable*> placed;
        GetLiveComponentsInChildren(*prefab->Maps(), placed, true);
        EXPECT_GT(placed.size(), 3u);
        built->scene.Step(1.0f / 60.0f);
    }
}

// Every level's boss can be thrown down the landing strip: its look rides on a ragdoll that stays
// off through the duel, and once thrown it comes to rest on the strip rather than falling away.
TEST_F(ShippedAssets, EveryBossIsARagdollThatComesToRestOnTheStrip) {
    for (const auto& [name, data] : library->Levels()) {
        SCOPED_TRACE(name);
        const auto built = Instantiate(name);
        ASSERT_TRUE(built->level && built->prefab);
        Engine::Scene& scene = built->scene;
        built->level->Initialize(0, false);
        built->prefab->Initialize(built->level);
        const LevelBossSpawn* spawn = built->prefab->LevelBossSpawn();
        ASSERT_TRUE(spawn && spawn->GetMonster());
        Engine::SceneObject& fighter = spawn->GetMonster()->Object();
        Engine::Ragdoll* ragdoll = fighter.GetComponentInChildren<Engine::Ragdoll>(true);
        ASSERT_TRUE(ragdoll);
        EXPECT_FALSE(ragdoll->IsRagdollEnabled());
        std::vector<Engine::Renderer*> all, carried;
        fighter.GetComponentsInChildren(all, true);
        ragdoll->Object().GetComponentsInChildren(carried, true);
        EXPECT_FALSE(carried.empty());
        EXPECT_EQ(carried.size(), all.size()) << "a part of the boss's look stays behind when it is thrown";

        // Dropped from 4 units above the middle of a strip at the world's origin.
        scene.Instantiate(*library->LandingStripTemplate());
        ragdoll->Object().SetParent(nullptr, true);
        ragdoll->Object().SetPosition({0.0f, 4.0f, 30.0f});
        ragdoll->Enable();
        for (int frame = 0; frame < 180; ++frame)
            scene.Step(1.0f / 60.0f);
        const glm::vec3 rest = ragdoll->FirstBody()->Object().Position();
        EXPECT_GT(rest.y, -1.0f) << "fell through the strip";
        EXPECT_LT(rest.y, 1.5f) << "did not come down";
    }
}

// The content the game needs besides levels: riders for every category, the default rider and the
// special ride, the five capturable kinds, every pickable kind, three themes, and a boss that is an
// encounter on every level.
TEST_F(ShippedAssets, CarriesEveryKindOfContent) {
    for (LevelCategory category : {LevelCategory::Land, LevelCategory::Water, LevelCategory::Sky}) {
        EXPECT_FALSE(library->RidersOf(category).empty());
    }
    EXPECT_TRUE(library->DefaultRider());
    EXPECT_TRUE(library->SpecialRide());
    EXPECT_NE(library->DefaultRider(), library->SpecialRide());
    EXPECT_EQ(library->LevelThemes().size(), 3u);

    std::set<TypeMonster> captured;
    std::set<PlaceableKind> kinds;
    for (const auto& [name, data] : library->Placeables()) {
        kinds.insert(data.kind);
        if (data.IsMonster() && data.encounter.outcome == MonsterOutcome::Capture)
            captured.insert(data.encounter.type);
    }
    EXPECT_EQ(captured.size(), 5u);
    EXPECT_EQ(kinds.size(), 8u);
    int bonus = 0, old = 0;
    for (const auto& [name, level] : library->Levels()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(library->Placeables().at(level->instance.boss.templateName).IsMonster());
        old += level->old;
        if (!level->isBonusLevel) continue;
        ++bonus;
        // The offer shows the unlockable the level names.
        ASSERT_TRUE(library->FindUnlockable(level->bonusCharacter));
        EXPECT_EQ(library->FindLevel(name)->BonusLevelUnlockableCharacter(),
                  library->FindUnlockable(level->bonusCharacter));
    }
    EXPECT_GE(bonus, 1);
    EXPECT_GE(old, 1);
}

// Every mechanic of the course and of the fights appears at least once in the handcrafted run:
// each outcome of a beaten monster, presentation encounters and tap battles, the fight's looks,
// detonators with explosives and the obstacles they clear, the finish gate and the finale.
TEST_F(ShippedAssets, TheHandcraftedRunUsesEveryMechanic) {
    std::set<std::string> used;
    for (const std::string& name : library->Catalogue().levels) {
        const LevelData* level = library->Levels().at(name).get();
        if (level->instance.finishLine) used.insert("finish line");
        if (level->instance.hasTapRoads) used.insert("tap roads");
        if (level->useWaterRenderer) used.insert("water caustics");
        if (level->isBonusLevel) used.insert("bonus level");
        std::vector<std::string> names;
        for (const RoadData& road : level->instance.roads) {
            for (const GeneratorData& generator : road.generators)
                for (const TrackInformationData& info : generator.informations)
                    for (const PlaceableCountData& entry : info.placeables)
                        names.push_back(entry.templateName);
            for (const PlacementData& placement : road.placed)
                names.push_back(placement.templateName);
        }
        for (const std::string& placeable : names) {
            const PlaceableData& data = library->Placeables().at(placeable);
            if (data.kind == PlaceableKind::Explosive) used.insert("explosive");
            if (data.kind == PlaceableKind::Detonator) used.insert("detonator");
            if (data.kind == PlaceableKind::Obstacle && data.destroyable) used.insert("destroyable");
            if (!data.IsMonster()) continue;
            const EncounterData& e = data.encounter;
            const char* outcomes[] = {"destroy", "capture", "ride", "tap", "boss"};
            used.insert(std::string("outcome ") + outcomes[static_cast<int>(e.outcome)]);
            if (e.isCPI) used.insert("presentation");
            if (e.camera == CameraState::EnemyTap) used.insert("tap battle");
            if (e.newEffect) used.insert("new effect");
            if (e.delayFlash) used.insert("delay flash");
            if (e.hitPop) used.insert("hit pop");
        }
    }
    for (const char* mechanic :
         {"finish line", "tap roads", "water caustics", "bonus level", "explosive", "detonator",
          "destroyable", "outcome destroy", "outcome capture", "outcome ride", "outcome tap", "outcome boss",
          "presentation", "tap battle", "new effect", "delay flash", "hit pop"})
        EXPECT_EQ(used.count(mechanic), 1u) << mechanic << " is used by no handcrafted level";
}

// A rider from its file is a whole fighter: roster entry, hit points, a weapon with its two bullets.
TEST_F(ShippedAssets, RidersAndMonstersAreWholeFighters) {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    scene.Start();
    const auto eagle = library->FindRider("eagle");
    ASSERT_TRUE(eagle);
    Engine::SceneObject& rider = scene.Instantiate(*eagle);
    ASSERT_TRUE(rider.GetComponent<Switchable>());
    ASSERT_TRUE(rider.GetComponent<Character>());
    EXPECT_EQ(rider.GetComponent<Health>()->DefaultHealth(), library->Riders().at("eagle").health);
    const Weapon* weapon = rider.GetComponent<Equipment>()->GetWeapon();
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->Groups().size(), library->Weapons().at("feathers").groups.size());
    const auto* ammunition = rider.GetComponent<DefaultAmmunition>();
    ASSERT_EQ(ammunition->PriorityList().size(), 2u); // the special bullet first, then the endless default
    EXPECT_FALSE(ammunition->PriorityList()[0].Infinite);
    EXPECT_TRUE(ammunition->PriorityList()[1].Infinite);

    // The monster stays hidden, and so not yet created, until its encounter shows it; its hit points
    // and weapon come from its file.
    Engine::SceneObject& wolf = scene.Instantiate(library->FindPlaceable("wolf")->Template());
    auto* encounter = wolf.GetComponent<MonsterEncounter>();
    auto* monster = wolf.GetComponentInChildren<DefaultMonster>(true);
    ASSERT_TRUE(encounter && monster);
    EXPECT_EQ(encounter->Enemy(), monster);
    encounter->Show();
    ASSERT_TRUE(monster->GetHealth());
    EXPECT_EQ(monster->GetHealth()->DefaultHealth(), library->Placeables().at("wolf").encounter.health);
    ASSERT_TRUE(monster->GetEquipment()->GetWeapon());
    scene.Step(1.0f / 60.0f);

    // A first start equips the collection's starting character of each category.
    Game::Meta::PlayerSave save(library->Collection());
    library->Collection()->Initialize(settings, 0);
    save.Initialize(settings);
    ASSERT_TRUE(save.EquippedSkyCharacter());
    EXPECT_EQ(save.EquippedSkyCharacter()->Prefab(), library->FindRider("eagle"));
    library->Collection()->Release(settings);
}

// A hit shows on the whole fighter: every part of a rider's and a monster's model flashes white and
// comes back to its own colour.
TEST_F(ShippedAssets, AHitFlashesEveryPartOfTheFighter) {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    scene.Start();
    Engine::SceneObject& rider = scene.Instantiate(*library->FindRider("eagle"));
    Engine::SceneObject& wolf = scene.Instantiate(library->FindPlaceable("wolf")->Template());
    wolf.GetComponent<MonsterEncounter>()->Show();
    scene.Step(1.0f / 60.0f);
    const int baseColor = Engine::ShaderProperty::ToId("_BaseColor");
    for (Engine::SceneObject* fighter : {&rider, &wolf}) {
        SCOPED_TRACE(fighter->Name());
        Damageable* damageable = fighter->GetComponentInChildren<Damageable>(true);
        ASSERT_TRUE(damageable);
        std::vector<Engine::Renderer*> parts;
        damageable->Object().GetComponentsInChildren(parts, true);
        ASSERT_GT(parts.size(), 3u);
        damageable->Damage(10, damageable->Object().Position());
        scene.Step(1.0f / 60.0f);
        for (const Engine::Renderer* part : parts) {
            const glm::vec4 shown = part->GetColor(baseColor);
            EXPECT_GT(std::min({shown.r, shown.g, shown.b}), 0.7f)
                << part->Object().Name() << " is not white";
        }
        for (int frame = 0; frame < 30; ++frame)
            scene.Step(1.0f / 60.0f);
        for (const Engine::Renderer* part : parts) {
            const glm::vec4 own = part->SharedMaterial()->Properties().GetColor(baseColor);
            const glm::vec4 shown = part->GetColor(baseColor);
            EXPECT_NEAR(shown.r + shown.g + shown.b, own.r + own.g + own.b, 1e-4f) << part->Object().Name();
        }
    }
}

// Every shipped rider, monster, pickable and obstacle is drawn with a model of its own, not a bare
// solid; a monster's parts lie below its fighter, so that a hit's flash finds every one of them,
// and a mount with a seat carries its rider.
TEST_F(ShippedAssets, EveryAssetIsDrawnWithAModelFile) {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    scene.Start();
    auto renderers = [](const Engine::SceneObject& object) {
        std::vector<Engine::Renderer*> found;
        object.GetComponentsInChildren(found, true);
        return found.size();
    };
    for (const auto& [name, data] : library->Placeables()) {
        const ModelData* model = library->FindModel(data.model);
        ASSERT_TRUE(model) << name;
        EXPECT_FALSE(model->builtIn) << name << " is drawn as a bare " << data.model;
        Engine::SceneObject& placed = scene.Instantiate(library->FindPlaceable(name)->Template());
        if (data.IsMonster()) {
            const auto* monster = placed.GetComponentInChildren<DefaultMonster>(true);
            ASSERT_TRUE(monster) << name;
            EXPECT_EQ(renderers(monster->Object()), model->parts.size()) << name;
            EXPECT_GE(model->parts.size(), 6u) << name;
        } else {
            EXPECT_EQ(renderers(placed), model->parts.size()) << name;
        }
    }
    const ModelData* figure = library->FindModel("rider");
    ASSERT_TRUE(figure);
    for (const auto& [name, data] : library->Riders()) {
        const ModelData* model = library->FindModel(data.model);
        ASSERT_TRUE(model) << name;
        EXPECT_FALSE(model->builtIn) << name;
        ASSERT_TRUE(model->seat) << name << " has no seat for its rider";
        Engine::SceneObject& rider = scene.Instantiate(*library->FindRider(name));
        const Engine::SceneObject* body = rider.Find("Body");
        ASSERT_TRUE(body) << name;
        EXPECT_EQ(renderers(*body), model->parts.size() + figure->parts.size()) << name;
    }
}

// The collection is a real meta loop: at least eight unlockables per category across the three
// rarities, riders and monsters among them, each pictured with a model of its own and ridden as a
// rider of its category, and the prices rising along the progression, which holds every
// unlockable that is not unlocked from the start.
TEST_F(ShippedAssets, TheCollectionIsAWholeMetaLoop) {
    const auto& meta = *library->Collection();
    std::set<std::string> models, monsters;
    for (const auto& [name, data] : library->Placeables())
        if (data.IsMonster() && !data.encounter.unlockable.empty())
            monsters.insert(data.encounter.unlockable);
    for (const Game::Meta::UnlockableType type : Game::Meta::kUnlockableTypes) {
        SCOPED_TRACE(std::string(Game::Meta::NameOf(type)));
        const auto* list = meta.Find(type);
        ASSERT_TRUE(list);
        EXPECT_GE(list->size(), 8u);
        std::set<RarityType> rarities;
        int fromMonsters = 0, riders = 0;
        for (const auto& unlockable : *list) {
            rarities.insert(unlockable->Rarity());
            EXPECT_TRUE(models.insert(unlockable->Icon).second)
                << unlockable->AssetName() << " shares its model";
            const ModelData* model = library->FindModel(unlockable->Icon);
            ASSERT_TRUE(model && !model->builtIn) << unlockable->AssetName();
            ASSERT_TRUE(unlockable->Prefab()) << unlockable->AssetName();
            (monsters.contains(unlockable->AssetName()) ? fromMonsters : riders) += 1;
        }
        EXPECT_EQ(rarities.size(), 3u);
        EXPECT_GE(fromMonsters, 2);
        EXPECT_GE(riders, 2);
        EXPECT_TRUE(list->front()->IsAlwaysUnlocked()) << "the first is equipped on a first start";
    }
    const auto& progression = meta.UnlockableCharactersByProgression();
    std::size_t lockedAtStart = 0;
    for (const auto& unlockable : meta.Characters())
        lockedAtStart += unlockable->IsAlwaysUnlocked() ? 0 : 1;
    EXPECT_EQ(progression.size(), lockedAtStart);
    // Prices come from the rarity table unless an unlockable gives its own: read them bound.
    Engine::MemorySettings settings;
    library->Collection()->Initialize(settings, 250);
    for (std::size_t i = 1; i < progression.size(); ++i)
        EXPECT_LT(progression[i - 1]->Price(), progression[i]->Price()) << progression[i]->AssetName();
    library->Collection()->Release(settings);
}

// A monster of the shipped data waits longer and is marked new while its unlockable is locked:
// 1.5 s plus 1 s, the "NEW!" moment; once unlocked, 1.5 s and nothing new.
TEST_F(ShippedAssets, AnEncounterWaitsLongerForAMonsterNotYetCollected) {
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        Engine::Scene scene;
        Engine::MemorySettings settings;
        scene.SetSettings(&settings);
        scene.Start();
        library->Collection()->Initialize(settings, 0);
        if (unlocked) library->FindUnlockable("wolf")->Unlock();
        Engine::SceneObject& rider = scene.Instantiate(*library->FindRider("stallion"));
        Engine::SceneObject& wolf = scene.Instantiate(library->FindPlaceable("wolf")->Template());
        auto* encounter = wolf.GetComponent<MonsterEncounter>();
        ASSERT_TRUE(encounter);
        ASSERT_TRUE(encounter->Response());
        EXPECT_EQ(encounter->Response()->GetUnlockable(), library->FindUnlockable("wolf"));
        int newMonster = 0;
        encounter->OnNewMonster().Add([&] { ++newMonster; });
        encounter->UpdateLabel(1, 3);
        EXPECT_EQ(encounter->Unlocked, unlocked);
        encounter->Begin(*rider.GetComponent<Character>());
        EXPECT_FLOAT_EQ(encounter->LastDelay(), unlocked ? 1.5f : 2.5f);
        EXPECT_EQ(newMonster, unlocked ? 0 : 1);
        scene.Step(1.0f / 60.0f);
        library->Collection()->Release(settings);
    }
}

} // namespace
} // namespace Morvane
