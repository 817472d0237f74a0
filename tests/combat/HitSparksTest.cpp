#include "combat/HitSparks.h"
#include "combat/Damageable.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace Morvane;

namespace {

struct Arena {
    Arena() {
        scene.SetSettings(&settings);
        rider = &scene.CreateObject("Rider").AddComponent<Damageable>();
        monster = &scene.CreateObject("Monster").AddComponent<Damageable>();
        HitSparks::Of(scene).Attach(*rider);
        HitSparks::Of(scene).Attach(*monster);
        scene.Start();
    }
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Damageable* rider = nullptr;
    Damageable* monster = nullptr;
};

// Every fighter shares the scene's two sprays; a light hit (the duel's blows, a single point)
// throws the small one and a heavier hit the large one, from where the hit landed, outward.
TEST(HitSparks, AHitThrowsSparksFromWhereItLanded) {
    Arena arena;
    HitSparks& sparks = HitSparks::Of(arena.scene);
    const struct {
        int amount;
        bool large;
        glm::vec3 at;
    } hits[] = {{0, false, {1, 1, 5}}, {1, false, {-2, 1.5f, 8}}, {4, true, {0, 1, 12}}};
    for (const auto& hit : hits) {
        Engine::ParticleSystem& fired = hit.large ? sparks.Large() : sparks.Small();
        Engine::ParticleSystem& quiet = hit.large ? sparks.Small() : sparks.Large();
        fired.Clear();
        quiet.Clear();
        arena.monster->Damage(hit.amount, hit.at);
        arena.scene.Step(1.0f / 60.0f);
        ASSERT_GT(fired.ParticleCount(), 5u) << "hit of " << hit.amount;
        EXPECT_EQ(quiet.ParticleCount(), 0u) << "hit of " << hit.amount;
        for (const Engine::Particle& p : fired.Particles())
            EXPECT_LT(glm::length(fired.WorldPosition(p) - hit.at), 0.5f) << "hit of " << hit.amount;
        // A moment later the sparks have flown apart.
        for (int frame = 0; frame < 6; ++frame)
            arena.scene.Step(1.0f / 60.0f);
        float spread = 0.0f;
        for (const Engine::Particle& p : fired.Particles())
            spread = std::max(spread, glm::length(fired.WorldPosition(p) - hit.at));
        EXPECT_GT(spread, 0.25f) << "hit of " << hit.amount;
        // Until they are gone.
        for (int frame = 0; frame < 60; ++frame)
            arena.scene.Step(1.0f / 60.0f);
        EXPECT_EQ(fired.ParticleCount(), 0u);
    }
    EXPECT_EQ(&sparks.Small(), &HitSparks::Of(arena.scene).Small()) << "one spray for the whole scene";
}

// The sparks draw from their own seeds: a run with hits deals the game the same random numbers as
// one without, so the look never changes the course of a level.
TEST(HitSparks, HitsLeaveTheScenesRandomCourseAsItIs) {
    Arena quiet, hit;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 5 == 0) {
            hit.monster->Damage(3, {0, 1, 4});
            hit.rider->Damage(1, {0, 0, 0});
        }
        quiet.scene.Step(1.0f / 60.0f);
        hit.scene.Step(1.0f / 60.0f);
        ASSERT_EQ(quiet.scene.GetRandom().NextUInt(), hit.scene.GetRandom().NextUInt()) << "frame " << frame;
    }
}

} // namespace
