// The unlock progression manager in a scene: start-up, the name map, the counts, unlocking and
// locking everything, the beaten monsters' reports, the unlock responders, the trace, and the
// collection's stored state across a restart.
#include "combat/Death.h"
#include "combat/Health.h"
#include "flow/LogCapture.h"
#include "meta/CollectionFixture.h"
#include "meta/OnDeathUnlockableResponse.h"
#include "meta/OnUnlockedResponses.h"
#include "meta/UI_UnlockableUnlocked.h"
#include "meta/UnlockableEvent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/service/ServiceTrace.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace Morvane {
namespace {

using Game::Meta::UnlockableType;

// One start of the game: a scene with the collection's manager on stored settings that outlive it.
struct Start {
    Engine::Scene scene;
    Unlockables* manager = nullptr;

    // The settings come in by reference and must outlive the scene. Creating a second `Start` on
    // the same store plays the part of launching the game again.
    Start(Engine::SettingsStore& settings, const CollectionFixture& collection) {
        scene.SetSettings(&settings);
        manager = &collection.Manager(scene.CreateObject("Managers"));
        scene.Start();
    }
};

// Three starting characters, one for each category, are always unlocked, while the wolf and the
// shark have to be earned. This is why the counts in the tests begin at 3 and end at 5.
struct UnlockablesTest : ::testing::Test {
    Engine::MemorySettings settings;
    CollectionFixture collection;
    std::shared_ptr<Unlockable> hero = collection.AddAlwaysUnlocked("hero", UnlockableType::Land);
    std::shared_ptr<Unlockable> wolf = collection.Add("wolf", UnlockableType::Land);
    std::shared_ptr<Unlockable> fin = collection.AddAlwaysUnlocked("fin", UnlockableType::Water);
    std::shared_ptr<Unlockable> shark = collection.Add("shark", UnlockableType::Water, RarityType::Rare);
    std::shared_ptr<Unlockable> wing = collection.AddAlwaysUnlocked("wing", UnlockableType::Sky);

    UnlockablesTest() {
        // Gives "wolf" the display name "Wolf". The capital letter keeps keys such as `Wolf` and
        // `wolf_Unlocked` apart, and the exact list of stored keys depends on it.
        for (const auto& unlockable : {hero, wolf, fin, shark, wing})
            unlockable->Name = std::string(1, static_cast<char>(std::toupper(unlockable->AssetName()[0]))) +
                               unlockable->AssetName().substr(1);
        // The order matters: the wolf is the first to be earned, the shark follows at index 1.
        collection.Progression({wolf, shark});
        // One entry only, so exactly one random cost appears among the stored keys.
        collection.meta->randomUnlocks[UnlockableType::Land] = {{RarityType::Common, 100, 100, false}};
    }
    // Writes the entries as key=text in the store's own order, so that a test can compare the
    // whole store at once and notice an extra key as well as a missing one.
    std::vector<std::string> Stored() const {
        std::vector<std::string> all;
        for (const auto& entry : settings.Entries())
            all.push_back(entry.key + "=" + entry.text);
        return all;
    }
};

// Every key the collection stores, exactly, on a first start; then what a played run leaves, read
// back by a second start of the game on the same store.
TEST_F(UnlockablesTest, StoredStateSurvivesARestartUnderItsExactKeys) {
    {
        // The inner block ends the first scene before the second one starts on the same store.
        Start first(settings, collection);
        // The 26 entries add up as three registered keys for each of five unlockables, two plain
        // ones for each of the three starting characters, the index of the next unlockable, three
        // selections and one random cost. The locked wolf and shark have no plain keys yet.
        EXPECT_EQ(Stored(), (std::vector<std::string>{"Fin=1",
                                                      "FinWatchedUnlockAnimation=1",
                                                      "Hero=1",
                                                      "HeroWatchedUnlockAnimation=1",
                                                      "NextUnlockableCharacter=0",
                                                      "SelectedLandCharacter=0",
                                                      "SelectedSkyCharacter=0",
                                                      "SelectedWaterCharacter=0",
                                                      "Unlock_Random_Cost_Land_Common=100",
                                                      "Wing=1",
                                                      "WingWatchedUnlockAnimation=1",
                                                      "fin_Progression=100",
                                                      "fin_Unlocked=1",
                                                      "fin_WatchedRv=0",
                                                      "hero_Progression=100",
                                                      "hero_Unlocked=1",
                                                      "hero_WatchedRv=0",
                                                      "shark_Progression=0",
                                                      "shark_Unlocked=0",
                                                      "shark_WatchedRv=0",
                                                      "wing_Progression=100",
                                                      "wing_Unlocked=1",
                                                      "wing_WatchedRv=0",
                                                      "wolf_Progression=0",
                                                      "wolf_Unlocked=0",
                                                      "wolf_WatchedRv=0"}));
        // A run: the wolf unlocked through the progression, the shark on its way, a random draw paid.
        ASSERT_EQ(first.manager->GetNextUnlockable(), wolf);
        wolf->AddProgression(100);
        wolf->Unlock();
        // Moves the stored index from the wolf to the shark, which the second start has to find
        // again.
        collection.save->GoToNextUnlockable();
        shark->AddProgression(40);
        // Index 1 of the Land characters is the wolf, after the hero at 0; the second start reads
        // the equipped character through it.
        collection.save->SelectedLandCharacter().Set(1);
        Engine::ObservableValue<int>& cost =
            *collection.meta->GetRandomUnlockCost(UnlockableType::Land, RarityType::Common);
        // 100 + 100 makes 200, which differs from the starting cost, so the later check cannot
        // pass on a default.
        cost.Set(cost.Get() + 100);
        wolf->Ride();
        first.manager->Save();
    }
    EXPECT_FALSE(wolf->IsBound()) << "the end of the scene releases the collection";

    Start second(settings, collection);
    // The same objects are bound again after their release, so these answers show that the second
    // start read the store correctly.
    EXPECT_TRUE(wolf->IsUnlocked());
    EXPECT_EQ(shark->GetProgression(), 40);
    EXPECT_EQ(second.manager->GetNextUnlockable(), shark);
    EXPECT_EQ(collection.save->EquippedLandCharacter(), wolf);
    EXPECT_EQ(collection.meta->GetRandomUnlockCost(UnlockableType::Land, RarityType::Common)->Get(), 200);
    EXPECT_FALSE(wolf->Riding) << "riding comes back with the load";
    // Start-up restores the registered values, but the ride needs this explicit load.
    second.manager->Load();
    EXPECT_EQ(second.manager->FindAndGetRidable(), wolf);
    EXPECT_EQ(settings.GetInt("Wolf", -1), 1);
    EXPECT_EQ(settings.GetInt("WolfRiding", -1), 1);
}

TEST_F(UnlockablesTest, ListsEveryCategoryAndFindsByTheFirstOfEqualNames) {
    auto twin = collection.Add("twin", UnlockableType::Sky);
    // The duplicate name is given before the start. The wolf is listed earlier than its twin and
    // therefore keeps the name in the lookup, while the count still includes both.
    twin->Name = "Wolf";
    Start start(settings, collection);
    EXPECT_EQ(start.manager->UnlockablesList(),
              (Unlockables::UnlockableList{hero, wolf, fin, shark, wing, twin}));
    EXPECT_EQ(start.manager->Get("Wolf"), wolf);
    EXPECT_EQ(start.manager->Get("Nobody"), nullptr);
    EXPECT_EQ(start.manager->GetTotalCount(), 6);

    LogCapture log;
    // An unknown name is answered with false and one warning; it does not fail.
    EXPECT_FALSE(start.manager->IsUnlocked("Nobody"));
    EXPECT_EQ(log.Count(spdlog::level::warn, "Unlockable :: Nobody. Doesn't Exist. Must Fix."), 1u);
    EXPECT_TRUE(start.manager->IsUnlocked("Hero"));
}

TEST_F(UnlockablesTest, CountsFollowTheUnlocksAndTheLastSave) {
    Start start(settings, collection);
    EXPECT_EQ(start.manager->GetUnlockCount(), 3);
    // The previous count speaks of the last save and not of the present, so it is 0 here although
    // three are unlocked.
    EXPECT_EQ(start.manager->GetPreviousUnlockCount(), 0) << "before any save";
    start.manager->Save();
    EXPECT_EQ(start.manager->GetPreviousUnlockCount(), 3) << "a save that unlocked nothing new";
    wolf->Unlock();
    // The present count follows the unlock at once, while the previous one moves from 3 to 4 only
    // with the save after it.
    EXPECT_EQ(start.manager->GetUnlockCount(), 4);
    start.manager->Save();
    EXPECT_EQ(start.manager->GetPreviousUnlockCount(), 4);
}

TEST_F(UnlockablesTest, UnlockAllThenLockAllForTesters) {
    Start start(settings, collection);
    start.manager->UnlockAll();
    EXPECT_EQ(start.manager->GetUnlockCount(), 5);
    // With everything unlocked there is nothing left to earn, and the answer is null, which
    // callers have to expect.
    EXPECT_EQ(start.manager->GetNextUnlockable(), nullptr);
    // A ride and a selection other than 0 are set up so that locking has something to undo.
    wolf->Ride();
    collection.save->SelectedLandCharacter().Set(1);

    start.manager->LockAll();
    EXPECT_EQ(start.manager->GetUnlockCount(), 3) << "the starting characters stay";
    EXPECT_FALSE(start.manager->IsAnyRiding());
    EXPECT_EQ(collection.save->SelectedLandCharacter().Get(), 0);
    // Locking also brings the progression back to its beginning, the wolf.
    EXPECT_EQ(start.manager->GetNextUnlockable(), wolf);
    start.manager->Load(); // the stored flags were forgotten too: nothing comes back
    EXPECT_FALSE(wolf->IsUnlocked());
    EXPECT_FALSE(wolf->Riding);
}

// A monster's death reports its unlockable, the duel forces the report, and the manager hears it.
TEST_F(UnlockablesTest, BeatenMonstersReportTheirUnlockable) {
    Start start(settings, collection);
    Engine::SceneObject& monster = start.scene.CreateObject("Monster");
    Health& health = monster.AddComponent<Health>();
    monster.AddComponent<Death>();
    auto& response = monster.AddComponent<OnDeathUnlockableResponse>();
    response.SetUnlockable(shark);
    // The monster was added after the scene had started, so one frame runs before the test makes
    // use of its components.
    start.scene.Step(0.02f);
    std::vector<std::string> reported;
    start.manager->OnReported().Add(
        [&](const std::shared_ptr<Unlockable>& u) { reported.push_back(u->Name); });

    EXPECT_FALSE(response.Unlocked());
    // Setting the health to zero takes the ordinary way through the death, and the response
    // reports without being called by the test.
    health.SetHealth(0);
    EXPECT_EQ(reported, std::vector<std::string>{"Shark"});
    // The manager remembers the last report and passes it on, but leaves the unlocking itself to
    // others.
    EXPECT_EQ(start.manager->LastReported(), shark);
    EXPECT_FALSE(shark->IsUnlocked()) << "a report is not an unlock";

    // The response can be given another unlockable; the forced report then names the wolf, without
    // a second death.
    response.SetUnlockable(wolf);
    response.ForceUnlock();
    EXPECT_EQ(reported, (std::vector<std::string>{"Shark", "Wolf"}));

    // Nobody listening: the forced report does nothing.
    start.manager->SetEnabled(false);
    response.ForceUnlock();
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(UnlockablesTest, TheUnlockRespondersShowPlayAndHide) {
    Start start(settings, collection);
    Engine::SceneObject& card = start.scene.CreateObject("Card");
    auto& unlocked = card.AddComponent<UI_UnlockableUnlocked>();
    Engine::SceneObject& badge = start.scene.CreateObject("Badge", &card);
    // Hidden first, so that showing it is a visible change.
    badge.SetActive(false);
    card.AddComponent<OnUnlockedGameObjectResponse>().SetObject(&badge);
    Engine::ParticleSystemDesc desc;
    desc.rateOverTime = 50.0f;
    auto& confetti = start.scene.CreateObject("Confetti", &card).AddComponent<Engine::ParticleSystem>(desc);
    auto& particles = card.AddComponent<OnUnlockedParticleResponse>();
    particles.SetConfetti(&confetti);
    start.scene.Step(0.02f);

    // The card's own signal reaches both responders: the one shows its object, the other plays its
    // confetti.
    unlocked.InvokeUnlocked();
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_TRUE(confetti.IsPlaying());
    unlocked.InvokeReset();
    EXPECT_FALSE(badge.ActiveSelf());
    // Checked as two things: the system no longer plays, and the particles already in the air are
    // gone too.
    particles.SetEnabled(false);
    EXPECT_FALSE(confetti.IsPlaying());
    EXPECT_FALSE(confetti.IsAlive()) << "disabling clears the confetti";
    unlocked.InvokeUnlocked();
    EXPECT_FALSE(confetti.IsPlaying()) << "a disabled responder no longer listens";
}

TEST_F(UnlockablesTest, AnEventListenerForwardsTheCataloguesUnlocksWhileEnabled) {
    Start start(settings, collection);
    auto& listener = start.scene.CreateObject("Listener").AddComponent<UnlockableEventListener>();
    // The listener sits between the catalogue's event and its own `OnInvoked`, so its hearers need
    // not know the catalogue.
    listener.SetEvent(collection.meta->onItemUnlocked);
    std::vector<std::shared_ptr<Unlockable>> heard;
    listener.OnInvoked().Add([&](const std::shared_ptr<Unlockable>& u) { heard.push_back(u); });
    wolf->Unlock();
    // Disabling ends the forwarding: the shark's unlock still happens, but it must not appear in
    // `heard`.
    listener.SetEnabled(false);
    shark->Unlock();
    EXPECT_EQ(heard, (std::vector<std::shared_ptr<Unlockable>>{wolf}));
}

TEST_F(UnlockablesTest, UnlocksProgressAndRidesGoToTheTrace) {
    Start start(settings, collection);
    std::vector<std::string> lines;
    // Only lines of the kind "unlock" are kept, so other traces cannot disturb the comparison. The
    // text is copied into a string because a view does not own what it points to.
    Engine::ServiceTrace::Of(start.scene).SetSink([&](std::string_view kind, std::string_view body) {
        if (kind == "unlock") lines.emplace_back(body);
    });
    wolf->AddProgression(20);
    // Unlocking fills the bar first, so this one call writes two lines: progress 100, then
    // unlocked.
    wolf->Unlock();
    collection.save->GoToNextUnlockable();
    shark->Ride();
    shark->Unride();
    // The lines identify an unlockable by its asset name; the display name appears in the unlocked
    // line only. The line for the end of a ride names no one, so a reader has to take it from the
    // ride before it.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"("event":"progress","unlockable":"wolf","progress":20)",
                         R"("event":"progress","unlockable":"wolf","progress":100)",
                         R"("event":"unlocked","unlockable":"wolf","name":"Wolf")",
                         R"("event":"next","index":1,"unlockable":"shark")",
                         R"("event":"ride","unlockable":"shark")",
                         R"("event":"unride")",
                     }));
}

} // namespace
} // namespace Morvane
