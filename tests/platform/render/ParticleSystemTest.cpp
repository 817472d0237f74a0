/*
 * Runs particle systems inside a stepped scene and checks their counts, positions and states after
 * known spans of time. Effects start from a still, non-random description, so expected numbers can
 * be worked out from rate, lifetime and duration. A system starts through Play or Emit; ageing,
 * movement and expiry then happen in scene steps, so an edit to a particle or a force field shows
 * after the next step.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using namespace Engine;
constexpr float kDt = 1.0f / 60.0f;

// A still effect: particles born at the emitter with no speed, living long, emitted by rate.
ParticleSystemDesc Still(float rate, float lifetime = 5.0f) {
    // Equal minimum and maximum values leave nothing to chance, and with playOnAwake off a system
    // waits for Play or Emit.
    ParticleSystemDesc d;
    d.rateOverTime = rate;
    d.startLifetimeMin = d.startLifetimeMax = lifetime;
    d.startSpeedMin = d.startSpeedMax = 0.0f;
    d.shapeRadius = 0.0f;
    d.shapeAngle = 0.0f;
    d.playOnAwake = false;
    return d;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        scene.SetSettings(&settings);
        scene.Start();
    }

    ParticleSystem& Make(const ParticleSystemDesc& desc, SceneObject* parent = nullptr) {
        return scene.CreateObject("Effect", parent).AddComponent<ParticleSystem>(desc);
    }
    void Seconds(float seconds, float dt = kDt) {
        // Adding 0.5 rounds to the nearest step: 0.07 s at 1/60 is 4.2, so 4 steps, and a quotient
        // a hair under 60 still gives 60.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i)
            scene.Step(dt);
    }

    // Declared before scene so that it is destroyed after it, as the scene was given its address.
    MemorySettings settings;
    Scene scene;
};

TEST_F(ParticleSystemTest, ARateEmitsItsCountPerSecondAtAFixedStep) {
    struct Case {
        float rate;
        float dt;
    };
    // 25 per second at step 1/30 is 0.83 of a particle a step, so the fraction has to carry over
    // for the count to come out exact. The 5 s lifetime outlasts the 2 s run, so no death disturbs
    // it.
    for (const Case c : {Case{10, 1.0f / 60}, Case{25, 1.0f / 30}, Case{7, 1.0f / 50}, Case{60, 1.0f / 60}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " per second at step " << c.dt);
        ParticleSystem& p = Make(Still(c.rate));
        p.Play();
        Seconds(1.0f, c.dt);
        EXPECT_EQ(p.ParticleCount(), static_cast<std::size_t>(c.rate));
        Seconds(1.0f, c.dt);
        EXPECT_EQ(p.ParticleCount(), static_cast<std::size_t>(2 * c.rate));
        scene.Destroy(p.Object());
    }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesEveryCycle) {
    ParticleSystemDesc d = Still(0.0f, 10.0f);
    d.duration = 1.0f;
    // The second burst is 3 particles in 2 cycles, at 0.5 and 0.6 s. With a 10 s lifetime nothing
    // dies, so the counts add up: 5, 8, 11, then 16 once the 1 s emission cycle starts over.
    d.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 3, 2, 0.1f}};
    ParticleSystem& p = Make(d);
    p.Play();
    scene.Step(kDt);
    EXPECT_EQ(p.ParticleCount(), 5u) << "a burst at 0 fires in the first frame";
    Seconds(0.45f);
    EXPECT_EQ(p.ParticleCount(), 5u);
    Seconds(0.07f); // past 0.5
    EXPECT_EQ(p.ParticleCount(), 8u);
    Seconds(0.1f); // past 0.6: the second cycle of that burst
    EXPECT_EQ(p.ParticleCount(), 11u);
    Seconds(0.4f); // into the next emission cycle
    EXPECT_EQ(p.ParticleCount(), 16u);
}

TEST_F(ParticleSystemTest, AOneShotStopsPlayingWhenItsLastParticleDies) {
    // Births come at 0.1 to 1.0 s; at 1.0 those from 0.6 on are younger than 0.45 s, which makes
    // 5. A lifetime between multiples of the 0.1 s spacing keeps step rounding from changing the
    // count.
    ParticleSystemDesc d = Still(10.0f, 0.45f);
    d.duration = 1.0f;
    d.looping = false;
    ParticleSystem& p = Make(d);
    p.Play();
    Seconds(1.0f);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying()) << "its particles still live";
    EXPECT_EQ(p.ParticleCount(), 5u) << "the last half second's worth";
    Seconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 0u);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndClearEmpties) {
    ParticleSystem& p = Make(Still(10.0f, 0.95f));
    p.Play();
    Seconds(1.0f);
    ASSERT_EQ(p.ParticleCount(), 10u);
    p.Stop();
    // Unlike a one-shot that ran out by itself, a stopped system no longer counts as playing while
    // its particles live on; IsAlive reports those.
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsAlive());
    Seconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 5u) << "the oldest died, none was born";
    Seconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 0u);

    p.Play();
    Seconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 5u);
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0u);
    Seconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 5u) << "clearing does not stop emission";
    p.Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_EQ(p.ParticleCount(), 0u);
    Seconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, WithChildrenReachesEveryChildSystem) {
    ParticleSystem& parent = Make(Still(10.0f));
    ParticleSystem& child = Make(Still(10.0f), &parent.Object());
    // A grandchild of the parent, so Play has to go down more than one level to reach it.
    SceneObject& hidden = scene.CreateObject("Hidden", &child.Object());
    ParticleSystem& inactive = hidden.AddComponent<ParticleSystem>(Still(10.0f));
    hidden.SetActive(false);

    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(inactive.IsPlaying()) << "inactive children are reached too";
    Seconds(0.5f);
    EXPECT_EQ(inactive.ParticleCount(), 0u) << "but only simulate while active";
    parent.Stop(false);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0u);
    // The parent is already stopped, yet the call still has to reach the child that Stop(false)
    // left playing.
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesMoveWithSpeedGravityAndSpace) {
    ParticleSystemDesc d = Still(0.0f);
    d.startSpeedMin = d.startSpeedMax = 2.0f;
    d.gravityModifier = 1.0f;
    d.simulationSpace = ParticleSimulationSpace::World;
    ParticleSystem& world = Make(d);
    d.gravityModifier = 0.0f;
    d.simulationSpace = ParticleSimulationSpace::Local;
    ParticleSystem& local = Make(d);
    // Moved before Emit, so the world-space particle is born at x = 1 and has to stay there when
    // the emitter later goes to 5.
    world.Object().SetPosition({1, 0, 0});
    world.Emit(1);
    local.Emit(1);
    Seconds(1.0f);

    const Particle& w = world.Particles()[0];
    EXPECT_NEAR(w.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(w.velocity.z, 2.0f, 1e-5f) << "along the emitter's forward";
    EXPECT_NEAR(w.position.z, 2.0f, 1e-3f);
    EXPECT_NEAR(w.Age(), 1.0f, 1e-4f);

    world.Object().SetPosition({5, 0, 0});
    local.Object().SetPosition({5, 0, 0});
    EXPECT_NEAR(world.WorldPosition(world.Particles()[0]).x, 1.0f, 1e-5f) << "world space stays behind";
    EXPECT_NEAR(local.WorldPosition(local.Particles()[0]).x, 5.0f, 1e-5f) << "local space moves along";
}

TEST_F(ParticleSystemTest, ForceFieldsPullTheSystemsThatRespond) {
    SceneObject& fieldObject = scene.CreateObject("Attractor");
    fieldObject.SetPosition({10, 0, 0});
    ParticleForceField& field = fieldObject.AddComponent<ParticleForceField>(20.0f);
    ParticleForceField& farField = scene.CreateObject("Far").AddComponent<ParticleForceField>(20.0f, 5.0f);
    // Ten units below the emitters, beyond this field's range of 5, so it must add no pull along
    // y.
    farField.Object().SetPosition({0, -10, 0});

    ParticleSystemDesc d = Still(0.0f);
    d.externalForces = true;
    ParticleSystem& all = Make(d);
    d.forceFilter = ParticleForceFilter::List;
    ParticleSystem& listed = Make(d);
    d.externalForces = false;
    ParticleSystem& deaf = Make(d);
    // Replaces each system's particles with one fresh one, so a phase measures only its own
    // quarter second of pull.
    auto step = [&] {
        for (ParticleSystem* p : {&all, &listed, &deaf}) {
            p->Clear();
            p->Emit(1);
        }
        Seconds(0.25f);
    };

    step();
    EXPECT_GT(all.Particles()[0].position.x, 0.5f) << "pulled toward the field";
    EXPECT_NEAR(all.Particles()[0].position.y, 0.0f, 1e-5f) << "the far field is out of range";
    EXPECT_FLOAT_EQ(listed.Particles()[0].position.x, 0.0f) << "no influence listed";
    EXPECT_FLOAT_EQ(deaf.Particles()[0].position.x, 0.0f);

    listed.AddInfluence(field);
    listed.AddInfluence(field);
    EXPECT_EQ(listed.InfluenceCount(), 1u);
    step();
    EXPECT_NEAR(listed.Particles()[0].position.x, all.Particles()[0].position.x, 1e-5f);

    field.SetEnabled(false);
    step();
    EXPECT_FLOAT_EQ(all.Particles()[0].position.x, 0.0f) << "a disabled field pulls nothing";
    EXPECT_FLOAT_EQ(listed.Particles()[0].position.x, 0.0f);
    field.SetEnabled(true);
    listed.RemoveAllInfluences();
    step();
    EXPECT_GT(all.Particles()[0].position.x, 0.5f);
    EXPECT_FLOAT_EQ(listed.Particles()[0].position.x, 0.0f);
}

TEST_F(ParticleSystemTest, GameCodeRemovesParticlesByTheirLifetime) {
    ParticleSystem& p = Make(Still(0.0f));
    p.Emit(4);
    // Sizes 0 to 3 serve as tags: once particles 0 and 2 expire, 1 and 3 have to remain in that
    // order, which rules out filling a gap with the last particle.
    for (std::size_t i = 0; i < 4; ++i)
        p.Particles()[i].size = static_cast<float>(i);
    p.Particles()[0].remainingLifetime = 0.0f;
    p.Particles()[2].remainingLifetime = 0.0f;
    scene.Step(kDt);
    ASSERT_EQ(p.ParticleCount(), 2u);
    EXPECT_EQ(p.Particles()[0].size, 1.0f) << "the rest keep their order";
    EXPECT_EQ(p.Particles()[1].size, 3.0f);
}

TEST_F(ParticleSystemTest, TheLimitHoldsAndTheRunRepeats) {
    ParticleSystemDesc d = Still(1000.0f);
    d.maxParticles = 50;
    d.startSpeedMin = 1.0f;
    d.startSpeedMax = 3.0f;
    d.shapeAngle = 60.0f;
    d.shapeRadius = 0.5f;
    ParticleSystem& p = Make(d);
    p.Play();
    // One step at 1000 per second gives about 16 particles, so the pool still has to fill up to 50
    // after its address is taken.
    scene.Step(kDt);
    const Particle* pool = p.Particles().data();
    Seconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 50u);
    EXPECT_EQ(p.Particles().data(), pool) << "the pool reserved at Play is never moved";

    auto positions = [](Scene& s) {
        s.Start();
        // Seeded before emission so that both scenes draw the same random numbers for speed and
        // direction.
        s.GetRandom().Seed(7);
        ParticleSystemDesc spray = Still(30.0f);
        spray.startSpeedMin = 1.0f;
        spray.startSpeedMax = 3.0f;
        spray.shapeAngle = 90.0f;
        ParticleSystem& e = s.CreateObject("Spray").AddComponent<ParticleSystem>(spray);
        e.Play();
        for (int i = 0; i < 30; ++i)
            s.Step(kDt);
        std::vector<float> out;
        for (const Particle& q : e.Particles())
            out.insert(out.end(), {q.position.x, q.position.y, q.position.z});
        return out;
    };
    Scene a;
    Scene b;
    const std::vector<float> first = positions(a);
    // 30 steps are half a second, which at 30 per second is 15 particles of 3 coordinates each.
    EXPECT_EQ(first.size(), 45u);
    EXPECT_EQ(first, positions(b));
}

} // namespace
