// The rider's pickup effect: a taken pickable gives a short puff of small sparks, not a stream.
#include "data/riders/RiderTemplateBuilder.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Morvane {
namespace {

TEST(RiderPickupEffect, EachPlayIsAShortPuffOfSmallSparksInItsColour) {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    scene.SetSettings(&settings);
    Engine::SceneObject& fx = scene.CreateObject("Effects");
    const glm::vec4 blue{0.35f, 0.65f, 1.0f, 1.0f};
    Engine::ParticleSystem& effect = RiderTemplateBuilder::AddPickupEffect(fx, "GemEffect", blue);
    scene.Start();
    // One step without Play shows that starting the scene does not set the effect off.
    scene.Step(1.0f / 60);
    EXPECT_FALSE(effect.IsAlive()) << "nothing shows until a pickable is taken";

    // The second round proves that the effect can be played again once it has died out.
    for (int play = 0; play < 2; ++play) {
        effect.Play();
        std::size_t most = 0;
        int frames = 0;
        // The first frame runs whatever IsAlive says, so the loop cannot end before a step has
        // been made. The cap of 120 frames, two seconds, ends the loop even for an effect that
        // never stops; such a stream then fails the limit of 60 frames below.
        for (; frames < 120 && (frames == 0 || effect.IsAlive()); ++frames) {
            scene.Step(1.0f / 60);
            most = std::max(most, effect.ParticleCount());
            for (const Engine::Particle& particle : effect.Particles()) {
                EXPECT_LE(particle.size, 0.2f);
                EXPECT_EQ(particle.color, blue);
            }
        }
        EXPECT_GT(most, 5u) << "play " << play;
        EXPECT_LE(frames, 60) << "the puff is over within a second";
        EXPECT_FALSE(effect.IsAlive());
    }
}

} // namespace
} // namespace Morvane
