/*
 * Follows one pooled particle effect through its life: taken, placed and begun, returned after its
 * wait, then taken again. The template's particles live longer than that wait, so some are still
 * alive when the copy goes back, and the second take shows that they were cleared.
 */
#include "audio/ParticlePlayer.h"

#include "flow/ObjectPools.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>

namespace {
using namespace Morvane;

TEST(ParticlePlayer, PlaysWhereAskedReturnsLaterAndStartsEmptyWhenReused) {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    const Engine::Template hit("Hit", [](Engine::SceneObject& root) {
        Engine::ParticleSystemDesc desc;
        desc.playOnAwake = false;
        desc.looping = false;
        desc.duration = 0.2f;
        desc.rateOverTime = 100.0f;
        desc.startLifetimeMin = desc.startLifetimeMax = 5.0f; // outlives the player's wait
        desc.randomSeed = 7;
        root.AddComponent<Engine::ParticleSystem>(desc);
        root.AddComponent<ParticlePlayer>().waitBeforeReturn = 0.5f;
    });
    scene.Start();

    ParticlePlayer* player = ObjectPools::Of(scene).Take<ParticlePlayer>(hit);
    ASSERT_NE(player, nullptr);
    auto* particles = player->Object().GetComponent<Engine::ParticleSystem>();
    player->Begin({3.0f, 0.0f, 1.0f});
    EXPECT_EQ(player->Object().Position(), glm::vec3(3.0f, 0.0f, 1.0f));
    // Six steps of 0.05 s reach 0.3 s: emission has ended at 0.2 s, but the wait of 0.5 s has not.
    for (int i = 0; i < 6; ++i)
        scene.Step(0.05f);
    EXPECT_GT(particles->ParticleCount(), 0u);
    EXPECT_TRUE(player->Object().ActiveSelf());
    // Six more steps reach 0.6 s, past the wait.
    for (int i = 0; i < 6; ++i)
        scene.Step(0.05f);
    EXPECT_FALSE(player->Object().ActiveSelf()) << "back in its pool after its wait";

    ParticlePlayer* again = ObjectPools::Of(scene).Take<ParticlePlayer>(hit);
    ASSERT_EQ(again, player) << "the same copy";
    // The pointer from the first take still serves, because the pool handed out the same copy.
    EXPECT_EQ(particles->ParticleCount(), 0u) << "none of its previous sparks";
    EXPECT_FALSE(particles->IsPlaying());
}

} // namespace
