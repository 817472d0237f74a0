/*
 * Runs the level-building phase inside a real phase sequence and checks what comes out of it: the
 * level instance, the rider placed on its path, and the hand-over to the fade-out. The fixture's
 * constructor prepares the level template and one rider for each category. Build then creates the
 * managers and phases, wires them and starts the scene, and has to come before a level is begun.
 * Most of the building happens within the call that begins the level, so many checks need no frame
 * at all; the hand-over and the removal of an old instance do.
 */
#include "LevelFixtures.h"

#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "flow/FadeInPhase.h"
#include "flow/FadeOutPhase.h"
#include "flow/Level.h"
#include "flow/LevelSequence.h"
#include "flow/LogCapture.h"
#include "flow/ObjectPools.h"
#include "flow/Poolable.h"
#include "level/LevelBuilderPhase.h"
#include "level/SideMinMax.h"
#include "meta/CollectionFixture.h"
#include "meta/PlayerSave.h"
#include "meta/Unlockable.h"
#include "meta/Unlockables.h"
#include "movement/Mover.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathWalker.h"

#include <gtest/gtest.h>

using namespace Morvane;
using namespace LevelFixtures;

namespace {

// Three frames make 0.09 seconds and four make 0.12, so the hand-over at 0.1 falls clearly on the
// fourth and rounding cannot shift it.
constexpr float kFrame = 0.03f;

// A rider as its template builds it: the roster entry, the character and its mover on a walker.
Engine::Template::Build RiderBuild() {
    // Returns a function rather than an object: the template runs it on the root of each instance
    // it makes, so pooled riders share no components.
    return [](Engine::SceneObject& root) {
        root.AddComponent<Switchable>();
        root.AddComponent<Character>();
        auto& walker = root.AddComponent<Engine::PathWalker>();
        // The walker is added first because the mover is handed its address.
        root.AddComponent<Mover>().SetWalker(&walker);
    };
}

// The collection's starting character of a category, ridden as its own rider template.
std::shared_ptr<Unlockable> Ridable(CollectionFixture& collection, const std::string& name,
                                    Game::Meta::UnlockableType type) {
    auto unlockable = collection.AddAlwaysUnlocked(name, type);
    // The template's name becomes the name of the rider object: "Land" gives "LandRider", which is
    // what RiderName reads back.
    unlockable->prefab = std::make_shared<Engine::Template>(name + "Rider", RiderBuild());
    return unlockable;
}

// A pooled object that is not a rider, such as a bullet.
class TestBullet : public Poolable {};

struct LevelBuilderPhaseTest : ::testing::Test {
    Engine::MemorySettings settings;
    Engine::Scene scene;
    std::shared_ptr<const PlaceableTemplate> monster = MakeMonster("M");
    std::shared_ptr<Engine::Template> defaultRider =
        std::make_shared<Engine::Template>("DefaultRider", RiderBuild());
    std::shared_ptr<Engine::Template> bulletTemplate = std::make_shared<Engine::Template>(
        "Bullet", [](Engine::SceneObject& root) { root.AddComponent<TestBullet>(); });
    // Must stay declared before the unlockables and the save below, whose initializers use it.
    CollectionFixture collection;
    std::shared_ptr<Unlockable> land = Ridable(collection, "Land", Game::Meta::UnlockableType::Land);
    std::shared_ptr<Unlockable> water = Ridable(collection, "Water", Game::Meta::UnlockableType::Water);
    std::shared_ptr<Unlockable> sky = Ridable(collection, "Sky", Game::Meta::UnlockableType::Sky);
    std::shared_ptr<Game::Meta::PlayerSave> save = collection.save;
    std::shared_ptr<Level> level = std::make_shared<Level>();

    // These pointers are null until Build fills them. The scene owns the objects behind them, so
    // the fixture never deletes them.
    LevelSequence* sequence = nullptr;
    LevelBuilderPhase* builder = nullptr;
    FadeOutPhase* fadeOut = nullptr;
    Characters* roster = nullptr;
    Unlockables* unlockables = nullptr;
    CurrencyKeys* keys = nullptr;
    CurrencyGems* gems = nullptr;
    std::vector<std::string> events; // balance reloads and the hand-over, in order

    LevelBuilderPhaseTest() {
        scene.SetSettings(&settings);
        // The level template: two roads, an encounter generated on the second, a tap-road-free end.
        level->SetPrefab(std::make_shared<Engine::Template>("Level", [this](Engine::SceneObject& root) {
            // Placed away from the origin on purpose, so that a test can see the builder move the
            // instance to zero.
            root.SetLocalPosition({4, 5, 6});
            LevelLayout layout = BuildLevel(root, 2);
            Grid grid = BuildGrid(root.GetScene(), layout.roads[1], 2, 2);
            grid.generator->SetInformations({Info(TrackAxis::Vertical, 1, {{1, monster}})});
        }));
        // The two limits differ in size, so a swapped or mirrored pair would not pass for the
        // right one.
        level->SetSideMinMax(std::make_shared<const SideMinMax>(SideMinMax{-3.0f, 2.5f}));
        level->Initialize(0, false);
    }

    void Build() {
        scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        roster = &managers.AddComponent<Characters>();
        unlockables = &collection.Manager(managers);
        keys = &managers.AddComponent<CurrencyKeys>();
        gems = &managers.AddComponent<CurrencyGems>();

        Engine::SceneObject& phases = scene.CreateObject("Phases");
        auto& fadeIn = scene.CreateObject("FadeInPhase", &phases).AddComponent<FadeInPhase>();
        fadeIn.SetBuilderPhase<LevelBuilderPhase>();
        builder = &scene.CreateObject("LevelBuilderPhase", &phases).AddComponent<LevelBuilderPhase>();
        // The builder gets its default rider, unlockables and save before the scene starts.
        builder->SetDefault(defaultRider);
        builder->SetUnlockables(unlockables);
        builder->SetPlayerSave(save);
        fadeOut = &scene.CreateObject("FadeOutPhase", &phases).AddComponent<FadeOutPhase>();
        sequence = &managers.AddComponent<LevelSequence>();
        sequence->SetPhases({&fadeIn, builder, fadeOut});

        scene.Start();
        // The listeners are added after Start, so whatever the managers report while starting
        // stays out of the list.
        keys->OnUpdated().Add([this](CurrencyKeys&) { events.push_back("keys"); });
        gems->OnUpdated().Add([this](CurrencyGems&) { events.push_back("gems"); });
        fadeOut->OnBegan().Add([this] { events.push_back("fade out"); });
    }

    // The level begins through the sequence, as the catalogue begins it.
    void BeginLevel() { sequence->Begin(level); }
    // Names the rider by its object, which carries the template's name, and gives "none" when the
    // roster has no current rider.
    std::string RiderName() const {
        Switchable* current = roster->Current();
        return current ? current->Object().Name() : "none";
    }
};

} // namespace

TEST_F(LevelBuilderPhaseTest, HandsOverAfterATenthOfASecondOnceBothBalancesAreReloaded) {
    // The saved balances are written before the managers exist. The later values 9 and 999 are set
    // only in memory, so finding 2 and 40 at the end proves that the balances were read from the
    // settings again.
    settings.SetInt(CurrencyKeys::PERSISTENCE_PATH, 2);
    settings.SetInt(CurrencyGems::PERSISTENCE_PATH, 40);
    Build();
    BeginLevel();
    keys->Set(9); // changes never saved are dropped by the hand-over
    gems->Set(999);
    // The fade-in stands first in the sequence, yet the builder is already current without a frame
    // having been stepped.
    ASSERT_EQ(sequence->Current(), builder);

    for (int frame = 0; frame < 3; ++frame)
        scene.Step(kFrame); // 0.09 s
    // This also requires that the two Set calls above did not raise OnUpdated, since the listeners
    // would have noted it.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sequence->Current(), builder);

    LogCapture quiet;   // the sequence lists no start screen after the fade-out
    scene.Step(kFrame); // 0.12 s
    // The order matters: whoever listens for the fade-out must already find both reloaded
    // balances.
    EXPECT_EQ(events, (std::vector<std::string>{"keys", "gems", "fade out"}));
    EXPECT_EQ(keys->Currency(), 2);
    EXPECT_EQ(gems->Currency(), 40);
}

TEST_F(LevelBuilderPhaseTest, RiderFollowsTheLevelCategoryWhateverTheRideEventSaid) {
    struct Case {
        LevelCategory category;
        // Affects only the water list, which is why the case with nothing equipped is a water
        // level.
        bool equipped;
        const char* rider;
    };
    const Case cases[] = {
        {LevelCategory::Land, true, "LandRider"},
        {LevelCategory::Water, true, "WaterRider"},
        {LevelCategory::Sky, true, "SkyRider"},
        {LevelCategory::Water, false, "DefaultRider"}, // nothing equipped: the default rider
    };
    Build();
    for (const Case& k : cases) {
        level->category = k.category;
        // A reference into the collection itself, so assigning to it changes what the builder
        // finds when the next level begins.
        auto& waterList = collection.meta->unlockables[Game::Meta::UnlockableType::Water];
        waterList = k.equipped ? Game::Meta::MetaAssets::UnlockableList{water}
                               : Game::Meta::MetaAssets::UnlockableList{};
        // Land is chosen again in each round, so the water and sky cases show that the level's
        // category wins over the gallery's choice.
        unlockables->InvokeRidingThis(land); // a ride chosen in the gallery earlier
        ASSERT_EQ(builder->Ridable(), land);
        BeginLevel();
        // Read before any frame is stepped: the rider is in place when the beginning of the level
        // returns.
        EXPECT_EQ(RiderName(), k.rider) << static_cast<int>(k.category);
        // Five frames are 0.15 seconds, enough for the builder to hand over before the next round
        // begins the level anew.
        for (int frame = 0; frame < 5; ++frame)
            scene.Step(kFrame);
    }
}

TEST_F(LevelBuilderPhaseTest, RideEventsSetAndForgetTheRidableWhileEnabled) {
    Build();
    unlockables->InvokeRidingThis(sky);
    EXPECT_EQ(builder->Ridable(), sky);
    unlockables->InvokeUnride();
    EXPECT_EQ(builder->Ridable(), nullptr);
    // The unride above left the ridable null, so it stays null only if a disabled builder no
    // longer hears the event.
    builder->SetEnabled(false);
    unlockables->InvokeRidingThis(sky);
    EXPECT_EQ(builder->Ridable(), nullptr);
}

TEST_F(LevelBuilderPhaseTest, RiderGetsTheNewLevelsPathAndSideLimits) {
    Build();
    BeginLevel();
    LevelPrefab* instance = builder->LevelInstantiated();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Object().LocalPosition(), glm::vec3(0.0f)) << "the instance stands at the origin";
    EXPECT_EQ(instance->LevelType(), LevelType::Legendary) << "the instance generated and typed itself";
    Mover* mover = roster->Current()->GetMover();
    ASSERT_NE(instance->Path(), nullptr);
    // The same path object, not an equal copy: the rider follows the instance just built.
    EXPECT_EQ(mover->Path(), instance->Path());
    EXPECT_FLOAT_EQ(mover->Min(), -3.0f);
    EXPECT_FLOAT_EQ(mover->Max(), 2.5f);
}

TEST_F(LevelBuilderPhaseTest, EveryPassReplacesTheInstanceReturnsPooledObjectsButKeepsTheRider) {
    Build();
    BeginLevel();
    for (int frame = 0; frame < 5; ++frame)
        scene.Step(kFrame);
    // These references turn false when their object is destroyed, so they can still be tested
    // after the rebuild, where a plain pointer might dangle.
    Engine::Ref<LevelPrefab> first(builder->LevelInstantiated());
    Engine::Ref<Switchable> rider(roster->Current());
    TestBullet* bullet = ObjectPools::Of(scene).Take<TestBullet>(*bulletTemplate);
    Switchable* spare = ObjectPools::Of(scene).Take<Switchable>(*defaultRider); // a rider out elsewhere
    ASSERT_TRUE(bullet->Object().ActiveSelf());

    BeginLevel(); // a retry
    EXPECT_FALSE(bullet->Object().ActiveSelf()) << "pooled bullets are hidden";
    EXPECT_TRUE(spare->Object().ActiveSelf()) << "riders are not returned with the rest";
    EXPECT_TRUE(rider) << "riders come from their pool and survive the rebuild";
    ASSERT_NE(builder->LevelInstantiated(), first.Get());
    // The new instance is there at once, but the old one is only sure to be gone after a frame.
    // The search for level instances below needs this step too, or it could still count both.
    scene.Step(kFrame);
    EXPECT_FALSE(first) << "the old instance is gone";
    // The rider was kept while its old path went with the old instance, so it must have been given
    // the new one.
    EXPECT_EQ(roster->Current()->GetMover()->Path(), builder->LevelInstantiated()->Path());
    std::vector<LevelPrefab*> instances;
    scene.FindObjectsOfType(instances);
    EXPECT_EQ(instances.size(), 1u);
}

TEST_F(LevelBuilderPhaseTest, SwapInPlaceReturnsTheCurrentRiderAndKeepsThePath) {
    Build();
    BeginLevel();
    Engine::Ref<Switchable> before(roster->Current());
    // Passes the current rider's own position, so the new rider takes over on the spot without the
    // level being built again.
    builder->SetCharacter(sky, before->Object().Position(), true, false);
    EXPECT_EQ(RiderName(), "SkyRider");
    EXPECT_FALSE(before->Object().ActiveSelf()) << "the old rider is back in its pool";
    EXPECT_EQ(builder->Ridable(), sky);
    // The new rider comes from another template with a mover of its own, so the swap has to hand
    // it the path of the level that is already standing.
    EXPECT_EQ(roster->Current()->GetMover()->Path(), builder->LevelInstantiated()->Path());
}

TEST_F(LevelBuilderPhaseTest, SpecialRideReplacesTheChosenRider) {
    Build();
    // Set after Build, which creates the roster, and before the level begins, when the rider is
    // chosen.
    roster->SetSpecialTemplate(std::make_shared<Engine::Template>("SpecialRider", RiderBuild()));
    roster->SetUsingSpecial(true);
    BeginLevel();
    EXPECT_EQ(RiderName(), "SpecialRider");
    EXPECT_EQ(roster->Current()->GetMover()->Path(), builder->LevelInstantiated()->Path());
}

TEST_F(LevelBuilderPhaseTest, FaultyLevelTemplatesWarnAndBuildNothing) {
    Build();
    struct Case {
        std::shared_ptr<const Engine::Template> prefab;
        const char* warning;
    };
    // The two ways a template can be unusable: there is none at all, or its root lacks the
    // LevelPrefab component. In both the level instance stays null and the failure shows as a
    // warning.
    const Case cases[] = {
        {nullptr, "no level template"},
        {std::make_shared<Engine::Template>("Bare", [](Engine::SceneObject&) {}),
         "no LevelPrefab at its root"},
    };
    for (const Case& k : cases) {
        level->SetPrefab(k.prefab);
        // A new capture in each round, so the second case cannot pass on the first one's warning.
        LogCapture capture;
        BeginLevel();
        EXPECT_EQ(builder->LevelInstantiated(), nullptr);
        EXPECT_TRUE(capture.Contains(spdlog::level::warn, k.warning));
        EXPECT_NE(roster->Current(), nullptr) << "the rider is placed all the same";
        for (int frame = 0; frame < 5; ++frame)
            scene.Step(kFrame);
        // The second template does have something to instantiate, so an object named "Bare" must
        // not be left behind once the frames have passed.
        EXPECT_EQ(scene.FindObject("Bare"), nullptr);
    }
}
