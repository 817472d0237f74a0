// The course mechanics the designer data switches on, played through the whole game scene on a
// small straight course: detonators and explosives, destroyable obstacles, monsters whose defeat
// sends the rider down the tap road or wins the level, the finish line, presentation encounters
// and the looks of a fight (sparkles for a new monster, the start-delay flash, the hit pop).
#include "app/GameScene.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/DetonatorTrigger.h"
#include "combat/FightingState.h"
#include "combat/FinishLine.h"
#include "combat/Health.h"
#include "combat/IdleState.h"
#include "combat/LevelBossState.h"
#include "combat/MonsterEncounter.h"
#include "combat/Switchable.h"
#include "combat/TapState.h"
#include "combat/VictoryState.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "data/TempAssetFolder.h"
#include "flow/LevelSequence.h"
#include "flow/States.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Morvane {
namespace {

constexpr float kMechanicsStep = 1.0f / 60.0f;

// The game on a straight course along +Z, 120 long, with a rider that fires a quick gun; each test
// gives the level's instance fields and the placeables it names.
class CourseMechanics : public ::testing::Test {
protected:
    void Start(const std::string& instance, std::map<std::string, std::string> placeables) {
        std::map<std::string, std::string> files{
            {"catalogue.json",
             R"({"levels": ["course"], "riders": {"default": "runner"}})"},
            {"weapons/gun.json", R"({"fireRate": 0.1, "reload": [0.1, 0.1], "bullet": {"speed": 60}})"},
            {"riders/runner.json", R"({"category": "land", "weapon": "gun", "forwardSpeed": 10})"},
            {"placeables/ogre.json", R"({"kind": "encounter", "health": 100})"},
            {"levels/course.json",
             R"({"category": "land", "instance": {"path": {"points": [[0,0,0],[0,0,120]]}, )" + instance +
                 "}}"},
        };
        for (auto& [name, text] : placeables)
            files["placeables/" + name + ".json"] = std::move(text);
        folder = std::make_unique<Testing::TempAssetFolder>(files);
        AssetFaults faults;
        library = AssetCheck::Load(folder->Path(), faults);
        ASSERT_TRUE(library && faults.Empty()) << faults.Format("");
        scene.SetSettings(&settings);
        GameScene::InitializeAtGameStart(settings);
        game = GameScene::Build(scene, *library);
        scene.Start();
        for (int i = 0; i < 20 && Phase() != "TapToBeginPhase"; ++i)
            Step();
        ASSERT_EQ(Phase(), "TapToBeginPhase");
        // A drag begins the ride.
        Engine::Input& input = scene.GetInput();
        input.FeedPointerButton(0, true, {540, 960});
        Step();
        input.FeedPointer({540, 1000});
        Step();
        input.FeedPointerButton(0, false, {540, 1000});
        Step();
        ASSERT_EQ(Phase(), "MainPhase");
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kMechanicsStep);
    }
    std::string Phase() const {
        const auto* phase = game.Sequence()->Current();
        return phase ? phase->Object().Name() : "none";
    }
    Character& Rider() const { return *game.Roster()->Current()->GetCharacter(); }
    template <typename T> bool RiderIn() const {
        const State* state = Rider().GetStates()->Current();
        return state && typeid(*state) == typeid(T);
    }
    // Steps until the rider is in T, at most `limit` frames.
    template <typename T> bool StepUntilRiderIn(int limit) {
        for (int i = 0; i < limit && !RiderIn<T>(); ++i)
            Step();
        return RiderIn<T>();
    }
    float RiderZ() const { return Rider().Object().Position().z; }
    bool StepUntilZ(float z, int limit = 900) {
        for (int i = 0; i < limit && RiderZ() < z; ++i)
            Step();
        return RiderZ() >= z;
    }
    // The first placed copy of a template on the course.
    Engine::SceneObject* Placed(const std::string& name) const { return scene.FindObject(name); }

    std::unique_ptr<Testing::TempAssetFolder> folder;
    std::unique_ptr<AssetLibrary> library;
    Engine::MemorySettings settings;
    Engine::Scene scene;
    GameScene game;
};

// A slot of its own on the centre track (track 3 of 5, where a rider left alone rides) at a
// fraction of the single road.
std::string Slot(const char* from, const char* to, int track, const char* name) {
    return std::string(R"({ "from": )") + from + R"(, "to": )" + to +
           R"(, "slots": 1, "informations": [{"track": )" + std::to_string(track) + R"(, "template": ")" +
           name + R"("}] })";
}

// Running over the pad sets off the charges: the rock beside a charge goes, and the rider rides
// through where it stood unhurt; the boulder out of every blast's reach still hurts.
TEST_F(CourseMechanics, ADetonatorClearsTheObstaclesWithinTheBlasts) {
    Start(R"("roads": [{ "generators": [)" + Slot("0.1", "0.15", 3, "pad") + "," +
              Slot("0.3", "0.35", 3, "rock") + "," + Slot("0.3", "0.35", 4, "barrel") + "," +
              Slot("0.6", "0.65", 3, "boulder") + R"(] }], "boss": {"template": "ogre"})",
          {{"pad", R"({"kind": "detonator"})"},
           {"barrel", R"({"kind": "explosive", "radius": 3})"},
           {"rock", R"({"kind": "obstacle", "destroyable": true})"},
           {"boulder", R"({"kind": "obstacle", "damage": 10})"}});
    Engine::SceneObject* rock = Placed("rock");
    Engine::SceneObject* barrel = Placed("barrel");
    ASSERT_TRUE(rock && barrel);
    const DetonatorTrigger* pad = Placed("pad")->GetComponent<DetonatorTrigger>();
    for (int i = 0; i < 300 && !pad->Pressed(); ++i)
        Step();
    ASSERT_TRUE(pad->Pressed());
    EXPECT_LT(RiderZ(), 20.0f);
    EXPECT_FALSE(rock->ActiveSelf()) << "the blast took the rock away";
    EXPECT_FALSE(barrel->Find("Visuals")->ActiveSelf()) << "the charge went off";
    EXPECT_TRUE(barrel->Find("Explosion")->GetComponent<Engine::ParticleSystem>()->IsPlaying());
    ASSERT_TRUE(StepUntilZ(50.0f));
    EXPECT_EQ(Rider().GetHealth()->Current(), 100) << "nothing stood in the way any more";
    ASSERT_TRUE(StepUntilZ(85.0f));
    EXPECT_EQ(Rider().GetHealth()->Current(), 90) << "the boulder was out of reach";
}

// A monster whose outcome is "tap" sends the rider down the tap road to the boss once beaten.
TEST_F(CourseMechanics, BeatingATapMonsterRunsTheTapRoadToTheBoss) {
    Start(R"("roads": [{ "generators": [)" + Slot("0.5", "0.6", 3, "gate") +
              R"(] }, {}], "tapRoads": {"markers": 5}, "boss": {"template": "ogre"})",
          {{"gate",
            R"({"kind": "encounter", "health": 10, "outcome": "tap", "startDelay": 0.2, "newDelay": 0})"}});
    ASSERT_TRUE(StepUntilRiderIn<FightingState>(600));
    ASSERT_TRUE(StepUntilRiderIn<TapState>(300)) << "the beaten monster did not send the rider on";
    EXPECT_LT(RiderZ(), 80.0f) << "the run begins where the fight was";
    ASSERT_TRUE(StepUntilRiderIn<LevelBossState>(600));
    EXPECT_GT(RiderZ(), 120.0f) << "past the path's end, on the tap road";
}

// A monster whose outcome is "boss" wins the level: the rider stands, then celebrates, and the
// finish line throws its confetti while it does. Its fight shows the looks its file asks for.
TEST_F(CourseMechanics, BeatingABossMonsterWinsTheLevelUnderTheFinishLinesConfetti) {
    Start(R"("roads": [{}, { "generators": [)" + Slot("0.5", "0.6", 3, "warden") +
              R"(] }], "finishLine": {"distance": -20}, "boss": {"template": "ogre"})",
          {{"warden", R"({"kind": "encounter", "health": 40, "outcome": "boss", "startDelay": 0.5,
                          "newDelay": 0.5, "newEffect": {"count": 12}, "delayFlash": {"black": true},
                          "hitPop": {"from": 1.5}})"}});
    Engine::SceneObject* warden = Placed("warden");
    ASSERT_TRUE(warden);
    const FinishLine* finish = Placed("FinishLine")->GetComponent<FinishLine>();
    ASSERT_TRUE(finish);
    const auto confetti = [this] {
        const Engine::SceneObject* gate = Placed("FinishLine");
        const Engine::SceneObject* first = gate ? gate->Find("Confetti") : nullptr;
        return first && first->GetComponent<Engine::ParticleSystem>()->IsPlaying();
    };
    ASSERT_TRUE(StepUntilRiderIn<FightingState>(600));
    EXPECT_TRUE(warden->Find("NewSparkles")->GetComponent<Engine::ParticleSystem>()->IsPlaying())
        << "a monster not unlocked yet is announced";
    // Half way through the delay of 1 s the flash from black has not come back to the colours.
    Step(30);
    const Engine::Renderer* part = warden->GetComponentInChildren<Engine::Renderer>();
    ASSERT_TRUE(part);
    const glm::vec4 own = part->SharedMaterial()->Properties().GetColor("_BaseColor");
    const glm::vec4 now = part->GetColor("_BaseColor");
    EXPECT_LT(now.r + now.g + now.b, 0.9f * (own.r + own.g + own.b)) << "darkened by the delay flash";
    // The first hits pop the body.
    const Engine::SceneObject* body = warden->Find("Visuals/Monster/Body");
    ASSERT_TRUE(body);
    bool popped = false;
    for (int i = 0; i < 120 && !popped; ++i) {
        Step();
        popped = body->LocalScale().x > 1.05f;
    }
    EXPECT_TRUE(popped) << "no hit popped the body";
    EXPECT_FALSE(confetti());

    ASSERT_TRUE(StepUntilRiderIn<IdleState>(600)) << "the rider never stood after the fight";
    ASSERT_TRUE(StepUntilRiderIn<VictoryState>(180)) << "no celebration followed";
    EXPECT_TRUE(confetti());
    for (int i = 0; i < 10 && Phase() != "VictoryPhase" && Phase() != "ProgressPhase"; ++i)
        Step();
    EXPECT_NE(Phase(), "MainPhase") << "the level is won";
}

// A presentation encounter stands in view from the start, without sparkles, and opens fire
// 0.3 s after it notices the rider.
TEST_F(CourseMechanics, APresentationEncounterIsShownFromTheStartAndFightsAtOnce) {
    Start(R"("roads": [{ "generators": [)" + Slot("0.5", "0.6", 3, "showcase") +
              R"(] }, {}], "boss": {"template": "ogre"})",
          {{"showcase", R"({"kind": "encounter", "isCPI": true, "newEffect": true})"}});
    Engine::SceneObject* showcase = Placed("showcase");
    ASSERT_TRUE(showcase);
    EXPECT_TRUE(showcase->Find("Visuals")->ActiveSelf());
    ASSERT_TRUE(StepUntilRiderIn<FightingState>(600));
    EXPECT_FLOAT_EQ(showcase->GetComponent<MonsterEncounter>()->LastDelay(), MonsterEncounter::CPI_DELAY);
    EXPECT_FALSE(showcase->Find("NewSparkles")->GetComponent<Engine::ParticleSystem>()->IsPlaying());
}

} // namespace
} // namespace Morvane
