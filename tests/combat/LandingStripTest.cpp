/*
 * Builds a strip with a ragdoll boss and checks how segments are numbered, how landings raise the
 * shared multiplier, how a throw travels and how a spawner places a strip. Build lays out 30 units
 * of strip, hands the segments to the eject line, adds the boss and runs one frame so that the
 * line can sort and number them. Landing tests then call OnTriggerEnter by hand, while throw tests
 * call Eject and step the scene. Both sides meet in the one multiplier value: a throw puts it back
 * to 1 and segments raise it. The spawner test skips Build and starts the scene itself.
 */
#include "combat/BossEjectLine.h"
#include "combat/DefaultMonster.h"
#include "combat/LandingStripSegment.h"
#include "combat/LandingStripSpawner.h"
#include "flow/ITextLabel.h"
#include "flow/LevelManager.h"
#include "flow/ObjectPools.h"
#include "flow/Poolable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"
#include "platform/service/ObservableValue.h"
#include "platform/settings/MemorySettings.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Morvane;

constexpr float kStep = 1.0f / 60.0f;

// Keeps only the last string it was given, because the tests read the wording and nothing else.
// Its colour reads as white whatever SetColor receives.
class Label : public Engine::Component, public ITextLabel {
public:
    void SetText(std::string_view t) override { text = t; }
    glm::vec4 Color() const override { return glm::vec4(1.0f); }
    void SetColor(const glm::vec4&) override {}
    std::string text;
};

// A strip whose segments carry the given editor multipliers, in that list (and space) order, each
// a trigger with a label and a renderer; and a boss with a two-limb ragdoll standing before it.
class LandingStrip : public ::testing::Test {
protected:
    Engine::MemorySettings settings;
    Engine::Scene scene;
    Engine::ObservableValueAsset<int> multiplier{"Multiplier"};
    // Source of the pooled dust puffs. The tests count them through the pool and ask whether their
    // particles play, so the root needs both components.
    Engine::Template dust{"Dust", [](Engine::SceneObject& root) {
                              root.AddComponent<Poolable>();
                              root.AddComponent<Engine::ParticleSystem>();
                          }};

    BossEjectLine* line = nullptr;
    std::vector<LandingStripSegment*> segments; // in list order
    std::vector<Label*> labels;
    std::vector<Engine::Renderer*> renderers;
    Engine::SceneObject* dustHeight = nullptr;
    DefaultMonster* boss = nullptr;
    Engine::Ragdoll* ragdoll = nullptr;
    // The collider that the landing tests hand to the segments. It sits two levels below the boss
    // (Head, Model, Boss), so a segment has to get from a limb to its monster.
    Engine::Collider* head = nullptr;

    LandingStrip() { scene.SetSettings(&settings); }

    // Call this before using the pointers above, which stay null or empty until then. The editor
    // values may be unsorted and may repeat; their index is the list order that the tests compare
    // against.
    void Build(const std::vector<int>& editorValues, bool showMultiplier = true) {
        Engine::SceneObject& root = scene.CreateObject("Strip");
        line = &root.AddComponent<BossEjectLine>();
        Engine::SceneObject& start = scene.CreateObject("LaunchStart", &root);
        start.SetPosition({0, 0, 0});
        Engine::SceneObject& end = scene.CreateObject("LaunchEnd", &root);
        end.SetPosition({0, 0, 30});
        line->launchStart = start;
        line->launchEnd = end;
        line->multiplier = multiplier;
        line->rainbow = {{0.0f, {1, 0, 0, 1}}, {1.0f, {0, 0, 1, 1}}};
        // Both ends of each force range are equal, so a pick from them gives 5 forward and 1 up,
        // and the velocity checks do not hang on chance.
        line->forwardForceRange = {5.0f, 5.0f};
        line->upForceRange = {1.0f, 1.0f};
        dustHeight = &scene.CreateObject("DustHeight", &root);
        dustHeight->SetPosition({0, 0.25f, 0});
        for (std::size_t i = 0; i < editorValues.size(); ++i) {
            Engine::SceneObject& object = scene.CreateObject("Segment", &root);
            // No segment gets a position of its own. The landing tests do not depend on overlaps,
            // since they call OnTriggerEnter themselves.
            object.AddComponent<Engine::Collider>(Engine::ColliderShape::Box({8, 4, 10}), true);
            auto& segment = object.AddComponent<LandingStripSegment>();
            segment.multiplier = editorValues[i];
            segment.showMultiplier = showMultiplier;
            segment.multiplierData = multiplier;
            segment.dustPosition = dustHeight;
            // The fixture owns the template, so the shared pointer gets a deleter that does
            // nothing; a normal one would delete a member that was never allocated on its own.
            segment.dustFx = std::shared_ptr<const Engine::Template>(&dust, [](auto*) {});
            Label& label = scene.CreateObject("Label", &object).AddComponent<Label>();
            segment.SetMultiplierText(&label);
            Engine::Renderer& renderer = object.AddComponent<Engine::Renderer>();
            segment.SetMaterials({&renderer});
            segments.push_back(&segment);
            labels.push_back(&label);
            renderers.push_back(&renderer);
        }
        line->SetSegments(segments);

        Engine::SceneObject& body = scene.CreateObject("Boss");
        body.SetPosition({0, 0, -2});
        body.AddComponent<Engine::Animator>();
        boss = &body.AddComponent<DefaultMonster>();
        Engine::SceneObject& model = scene.CreateObject("Model", &body);
        ragdoll = &model.AddComponent<Engine::Ragdoll>();
        // The hips must be added first, because FirstBody is expected to return them and the throw
        // spares that limb. With the boss at (0, 0, -2) they start at (3, 1, -2); the offset of 3
        // in x lets the dust check tell a puff under the limb from one on the strip's centre line.
        ragdoll->AddPart(Limb(model, "Hips", {3, 1, 0}));
        Engine::Rigidbody& headBody = Limb(model, "Head", {3, 2, 0});
        head = headBody.Object().GetComponent<Engine::Collider>();
        ragdoll->AddPart(headBody);
        // The throw test looks this child up by name and expects Eject to hide it.
        scene.CreateObject("shadow", &model);
        // Starts with physics off, so that the throw test can see Eject turn it on.
        ragdoll->SetRagdollEnabled(false);
        scene.Start();
        scene.Step(kStep); // the strip prepares itself before its first tick
    }

    // Makes one ragdoll limb with a collider and a body. Gravity is off, so a limb's velocity
    // after a throw comes from the throw and not from falling.
    Engine::Rigidbody& Limb(Engine::SceneObject& parent, const char* name, glm::vec3 at) {
        Engine::SceneObject& limb = scene.CreateObject(name, &parent);
        limb.SetLocalPosition(at);
        limb.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.4f));
        auto& body = limb.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        return body;
    }

    // Counts the puffs the pool has given out and not yet taken back, which equals the puffs
    // spawned as long as no frame runs in between.
    std::size_t DustCount() { return ObjectPools::Of(scene).Get(dust).HandedOutCount(); }
};

// --- preparation

struct SortCase {
    const char* name;
    std::vector<int> editor;
    std::vector<int> numbered; // in list order
};

class LandingStripSorting : public LandingStrip, public ::testing::WithParamInterface<SortCase> {};

TEST_P(LandingStripSorting, SegmentsAreOrderedByTheirEditorValueAndNumberedFromOne) {
    const SortCase& c = GetParam();
    Build(c.editor);
    // The place on the rainbow is divided by the count, not by the count less one. Three segments
    // therefore sit at 0, 1/3 and 2/3 and the last one stops short of pure blue, while a single
    // segment sits at 0 and is pure red.
    const float count = static_cast<float>(c.editor.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i]->Multiplier(), c.numbered[i]) << "segment " << i;
        EXPECT_EQ(labels[i]->text, "x" + std::to_string(c.numbered[i]));
        // Tinted along the rainbow by its place in the sorted strip.
        const float at = static_cast<float>(c.numbered[i] - 1) / count;
        const glm::vec4 expected = glm::mix(glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1), at);
        // The fallback colour of -1 lies outside the rainbow, so a segment that was never tinted
        // cannot pass by accident.
        const glm::vec4 tint = renderers[i]->GetColor(LandingStripSegment::COLOR_PROPERTY, glm::vec4(-1.0f));
        EXPECT_NEAR(glm::length(tint - expected), 0.0f, 1e-5f) << "segment " << i;
    }
    // The line's own list is in sorted order, unlike the fixture's, so here the index alone gives
    // the number: entry 0 must be x1.
    ASSERT_EQ(line->Segments().size(), segments.size());
    for (std::size_t i = 0; i < line->Segments().size(); ++i)
        EXPECT_EQ(line->Segments()[i]->Multiplier(), static_cast<int>(i) + 1);
}

// For {5, 2, 9} the 2 comes first, then 5, then 9, which gives the list {2, 1, 3}. For {3, 3, 1}
// the 1 becomes x1 and the equal threes become x2 and x3 in list order, so the sort has to be
// stable.
INSTANTIATE_TEST_SUITE_P(Cases, LandingStripSorting,
                         ::testing::Values(SortCase{"Mixed", {5, 2, 9}, {2, 1, 3}},
                                           SortCase{"TiesKeepListOrder", {3, 3, 1}, {2, 3, 1}},
                                           SortCase{"Single", {7}, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandingStrip, AHiddenMultiplierHidesTheLabel) {
    Build({1, 2}, false);
    for (const Label* label : labels)
        EXPECT_FALSE(label->Object().ActiveSelf());
}

// --- landing

TEST_F(LandingStrip, TheMultiplierOnlyEverRises) {
    Build({1, 2, 3});
    int reached[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        segments[static_cast<std::size_t>(i)]->OnReached().Add([&reached, i] { ++reached[i]; });
    // From 1, the second segment raises the value to 2 and the third to 3. After that the entries
    // carry 1, 2 and 3 against a value of 3, so an equal number must be ignored as well as a lower
    // one, and OnReached must stay silent with it.
    multiplier.Set(1);

    segments[1]->OnTriggerEnter(*head);
    EXPECT_EQ(multiplier.Get(), 2);
    segments[2]->OnTriggerEnter(*head);
    EXPECT_EQ(multiplier.Get(), 3);
    // Bouncing back onto a lower segment, or the same one again.
    segments[0]->OnTriggerEnter(*head);
    segments[1]->OnTriggerEnter(*head);
    segments[2]->OnTriggerEnter(*head);
    EXPECT_EQ(multiplier.Get(), 3);
    EXPECT_EQ(reached[0], 0);
    EXPECT_EQ(reached[1], 1);
    EXPECT_EQ(reached[2], 1);

    // A dust puff for each raise, under the first limb at the dust height.
    EXPECT_EQ(DustCount(), 2u);
    // The last puff handed out belongs to the raise to x3. The boss has not moved since Build, so
    // both puffs share the same spot.
    const Engine::SceneObject& puff = ObjectPools::Of(scene).Get(dust).HandedOut().back()->Object();
    const glm::vec3 hips = ragdoll->FirstBody()->Object().Position();
    EXPECT_NEAR(puff.Position().x, hips.x, 1e-5f);
    EXPECT_NEAR(puff.Position().z, hips.z, 1e-5f);
    EXPECT_NEAR(puff.Position().y, 0.25f, 1e-5f);
    EXPECT_TRUE(puff.GetComponent<Engine::ParticleSystem>()->IsPlaying());
}

TEST_F(LandingStrip, OnlyAThrownBossWithARagdollCounts) {
    Build({1, 2, 3});
    multiplier.Set(1);
    // A monster without a ragdoll.
    Engine::SceneObject& plain = scene.CreateObject("PlainMonster");
    plain.AddComponent<DefaultMonster>();
    auto& plainCollider = scene.CreateObject("Limb", &plain).AddComponent<Engine::Collider>();
    // Something that belongs to no monster.
    auto& loose = scene.CreateObject("Rock").AddComponent<Engine::Collider>();
    // The third segment would raise the value from 1 to 3, so an unchanged 1 shows that the
    // collider was turned down.
    segments[2]->OnTriggerEnter(plainCollider);
    segments[2]->OnTriggerEnter(loose);
    EXPECT_EQ(multiplier.Get(), 1);
    // A segment that has no shared value.
    segments[2]->multiplierData = nullptr;
    // The head counts in the other landing test, which leaves the missing shared value as the only
    // reason for nothing to happen. No dust may appear either.
    segments[2]->OnTriggerEnter(*head);
    EXPECT_EQ(multiplier.Get(), 1);
    EXPECT_EQ(DustCount(), 0u);
}

// --- the throw

struct ThrowCase {
    const char* name;
    float factor;
    float landsAtZ;
};

class LandingStripThrow : public LandingStrip, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(LandingStripThrow, TheArcLandsAtTheDistanceFactorAlongTheStripInTheSameTime) {
    const ThrowCase& c = GetParam();
    Build({1, 2, 3});
    // Starts above 1 so that the reset shows. Eject has to do it at once, as no frame runs before
    // the check.
    multiplier.Set(3);
    int over = 0;
    line->Eject(*boss, c.factor, [&] { ++over; });
    EXPECT_EQ(multiplier.Get(), 1) << "every throw starts from x1";
    EXPECT_NEAR(line->LastTarget().z, c.landsAtZ, 1e-5f);
    EXPECT_FLOAT_EQ(line->LastDuration(), 2.0f) << "30 units at 15 per second, whatever the factor";
    // 125 frames are about 2.08 seconds, a little past the 2 second flight, so rounding in the
    // summed frame times cannot leave the arc unfinished. The extra frames also show that the
    // callback runs only once.
    for (int i = 0; i < 125; ++i)
        scene.Step(kStep);
    EXPECT_EQ(over, 1);
    // The arc moves the ragdoll's own object, so its position is read here rather than that of a
    // limb.
    EXPECT_NEAR(ragdoll->Object().Position().z, c.landsAtZ, 1e-4f);
}

// The landing point is 30 times the factor held to 0..1: 0.5 gives 15, 1.7 gives 30 and -0.5 gives
// 0. Not-a-number has its own case because every ordering comparison with it is false, so an
// ordinary clamp lets it through; it must land at 0.
INSTANTIATE_TEST_SUITE_P(Factors, LandingStripThrow,
                         ::testing::Values(ThrowCase{"None", 0.0f, 0.0f}, ThrowCase{"Half", 0.5f, 15.0f},
                                           ThrowCase{"Full", 1.0f, 30.0f}, ThrowCase{"AboveOne", 1.7f, 30.0f},
                                           ThrowCase{"Negative", -0.5f, 0.0f},
                                           ThrowCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(),
                                                     0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandingStrip, TheThrowSwitchesTheRagdollToPhysicsAndScattersAllButTheFirstLimb) {
    Build({1, 2, 3});
    line->Eject(*boss, 1.0f, {});
    EXPECT_TRUE(ragdoll->IsRagdollEnabled());
    EXPECT_FALSE(ragdoll->Object().Find("shadow")->ActiveSelf());
    // One frame lets the physics take up the push before velocities are read.
    scene.Step(kStep);
    const Engine::Rigidbody& hips = *ragdoll->FirstBody();
    const Engine::Rigidbody& headBody = *head->Object().GetComponent<Engine::Rigidbody>();
    // The boss faces +Z: the head is pushed forward and up, the hips only ride the arc.
    EXPECT_GT(headBody.Velocity().z, 1.0f);
    EXPECT_GT(headBody.Velocity().y, 0.1f);
    // The first limb must gain no forward speed of its own, since the arc already carries it along
    // with the model.
    EXPECT_NEAR(hips.Velocity().z, 0.0f, 1e-3f);
    EXPECT_GT(glm::length(headBody.AngularVelocity()), 0.0f);
}

TEST_F(LandingStrip, AStripWithoutSpeedLandsAtOnceRatherThanNever) {
    Build({1});
    // Dividing 30 units by a speed of 0 gives no finite flight time, and the callback would never
    // come. It has to arrive within a single frame.
    line->ejectSpeed = 0.0f;
    int over = 0;
    line->Eject(*boss, 1.0f, [&] { ++over; });
    scene.Step(kStep);
    EXPECT_EQ(over, 1);
}

// --- the spawner

TEST_F(LandingStrip, TheSpawnerPlacesTheCatalogueStripAtItsPointAndKeepsItsEjectLine) {
    // The template scales itself by 2 while the check below wants 1, so the spawner has to set the
    // scale and not keep the template's.
    Engine::Template strip{"Strip", [](Engine::SceneObject& root) {
                               root.AddComponent<BossEjectLine>();
                               root.SetLocalScale(glm::vec3(2.0f));
                           }};
    Engine::SceneObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<LevelManager>().LandingStripPrefab =
        std::shared_ptr<const Engine::Template>(&strip, [](auto*) {});
    Engine::SceneObject& level = scene.CreateObject("Level");
    level.SetLocalScale(glm::vec3(1.0f));
    Engine::SceneObject& point = scene.CreateObject("Point", &level);
    point.SetPosition({1, 2, 30});
    // A quarter turn about Y takes forward from +Z to +X, which is the direction expected of the
    // placed strip.
    point.SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    auto& spawner = scene.CreateObject("Spawner", &level).AddComponent<LandingStripSpawner>();
    spawner.SpawnPoisition = point;
    scene.Start();
    scene.Step(kStep);

    const Engine::SceneObject* placed = spawner.LandingStrip();
    ASSERT_NE(placed, nullptr);
    // The strip takes its position and rotation from the point but hangs under the spawner.
    EXPECT_EQ(placed->Parent(), &spawner.Object());
    EXPECT_NEAR(glm::length(placed->Position() - glm::vec3(1, 2, 30)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(placed->Forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(placed->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(spawner.BossEjectLine(), placed->GetComponent<BossEjectLine>());
    spawner.Spawn();
    EXPECT_EQ(spawner.LandingStrip(), placed) << "placed once";
}

} // namespace
