#include "combat/Destroyable.h"
#include "combat/Detonatable.h"
#include "combat/Detonator.h"
#include "combat/Explodable.h"
#include "combat/ExplosionEffectable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane;

namespace {

Engine::ParticleSystemDesc QuietEffect() {
    Engine::ParticleSystemDesc desc;
    desc.playOnAwake = false;
    return desc;
}

struct Explosive {
    Detonatable* detonatable = nullptr;
    Explodable* explodable = nullptr;
    Engine::SceneObject* visuals = nullptr;
    Engine::ParticleSystem* particle = nullptr;
};

struct Crate {
    Destroyable* destroyable = nullptr;
    Engine::SceneObject* visuals = nullptr;
    int destroyed = 0; // announcements heard
};

// Counts the blasts that reach it.
class BlastProbe : public ExplosionEffectable {
public:
    void Effect() override { ++blasts; }
    int blasts = 0;
};

// Explosives and crates as the level content templates build them: an explosive is an explodable
// with its visuals and blast effect, registered through its detonatable; a crate is a solid body
// that a blast destroys.
class DetonationTest : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Detonator* detonator = nullptr;
    std::vector<std::unique_ptr<Crate>> crates;
    int updates = 0;

    DetonationTest() {
        scene.SetSettings(&settings);
        detonator = &scene.CreateObject("Detonator").AddComponent<Detonator>();
        detonator->OnUpdated().Add([this](Detonator&) { ++updates; });
    }

    Explosive AddExplosive(const glm::vec3& position, float radius = 2.0f,
                           Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& root = scene.CreateObject("Explosive", parent);
        root.SetPosition(position);
        Explosive e;
        e.visuals = &scene.CreateObject("Visuals", &root);
        e.particle = &scene.CreateObject("Blast", &root).AddComponent<Engine::ParticleSystem>(QuietEffect());
        e.explodable = &root.AddComponent<Explodable>();
        e.explodable->SetVisuals(e.visuals);
        e.explodable->SetParticle(e.particle);
        e.explodable->SetRadius(radius);
        e.detonatable = &root.AddComponent<Detonatable>();
        return e;
    }

    Crate& AddCrate(const glm::vec3& position, int colliders = 1) {
        Engine::SceneObject& root = scene.CreateObject("Crate");
        root.SetPosition(position);
        // More than one collider on one thing: it is still destroyed once.
        for (int i = 0; i < colliders; ++i)
            root.AddComponent<Engine::Collider>(
                Engine::ColliderShape::Sphere(0.5f, glm::vec3(0.0f, 0.1f * static_cast<float>(i), 0.0f)));
        auto& crate = *crates.emplace_back(std::make_unique<Crate>());
        crate.visuals = &scene.CreateObject("Visuals", &root);
        crate.destroyable = &root.AddComponent<Destroyable>();
        crate.destroyable->SetVisuals(crate.visuals);
        crate.destroyable->OnDestroyedEvent().Add([&crate](Destroyable&) { ++crate.destroyed; });
        root.AddComponent<ExplosionEffectableDestroyable>();
        return crate;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(1.0f / 60.0f);
    }
};

} // namespace

// Explosives are listed while enabled; adding one already listed or removing one not listed
// changes nothing and announces nothing.
TEST_F(DetonationTest, ListsTheEnabledExplosives) {
    Explosive a = AddExplosive({0, 0, 0});
    Explosive b = AddExplosive({10, 0, 0});
    scene.Start();
    ASSERT_EQ(detonator->Detonatables().size(), 2u);
    EXPECT_EQ(updates, 2);

    detonator->Add(*a.detonatable);
    EXPECT_EQ(updates, 2);
    b.detonatable->SetEnabled(false);
    EXPECT_EQ(detonator->Detonatables().size(), 1u);
    EXPECT_EQ(updates, 3);
    detonator->Remove(*b.detonatable);
    EXPECT_EQ(updates, 3);
    b.detonatable->SetEnabled(true);
    EXPECT_EQ(detonator->Detonatables().size(), 2u);
}

// Every explosive goes off and leaves the list; each blast destroys exactly the crates within its
// radius (2 around the first, 1 around the second; crates are spheres of radius 0.5), and a crate
// in reach of both, or touched by a blast with two colliders, is destroyed once.
TEST_F(DetonationTest, DestroysExactlyWhatLiesWithinTheRadius) {
    Explosive big = AddExplosive({0, 0, 0}, 2.0f);
    Explosive small = AddExplosive({10, 0, 0}, 1.0f);
    struct Case {
        glm::vec3 position;
        int colliders;
        bool destroyed;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1, true},      {{0, 0, 1.5f}, 1, true},   {{2.3f, 0, 0}, 2, true},
        {{0, 2.8f, 0}, 1, false},  {{-2.8f, 0, 0}, 1, false}, {{11.3f, 0, 0}, 1, true},
        {{10, 0, 1.7f}, 1, false}, {{7.5f, 0, 0}, 1, false},
    };
    for (const Case& c : cases)
        AddCrate(c.position, c.colliders);
    Crate& shared = AddCrate({5, 0, 0});
    Explosive middle = AddExplosive({5, 0, 1.0f}, 1.0f); // reaches the shared crate, and so does...
    Explosive other = AddExplosive({5, 0, -1.0f}, 1.0f); // ...this one
    scene.Start();
    Steps(1);
    const int before = updates;

    detonator->Detonate();
    EXPECT_TRUE(detonator->Detonatables().empty());
    EXPECT_EQ(updates - before, 4);
    for (const Explosive* e : {&big, &small, &middle, &other}) {
        EXPECT_FALSE(e->visuals->ActiveSelf());
        EXPECT_TRUE(e->particle->IsPlaying());
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "crate " << i);
        EXPECT_EQ(crates[i]->destroyed, cases[i].destroyed ? 1 : 0);
        EXPECT_EQ(crates[i]->visuals->ActiveSelf(), !cases[i].destroyed);
    }
    EXPECT_EQ(shared.destroyed, 1);
    EXPECT_TRUE(shared.destroyable->IsDestroyed());
}

// A blast that hides another listed explosive (it sits on a crate that is blown up) takes it off
// the list before its turn: the walk stays within the list, which ends empty.
TEST_F(DetonationTest, ABlastThatHidesAnotherExplosiveTakesItOffTheList) {
    Crate& crate = AddCrate({3, 0, 0});
    // Listed in this order, so they go off far first, then blast; riding would be last.
    Explosive riding = AddExplosive({3, 0, 0}, 0.1f, crate.visuals);
    Explosive blast = AddExplosive({0, 0, 0}, 3.0f);
    Explosive far = AddExplosive({-20, 0, 0}, 1.0f);
    Engine::SceneObject& probeObject = scene.CreateObject("Probe");
    probeObject.SetPosition({-1, 0, 0});
    probeObject.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.5f));
    auto& probe = probeObject.AddComponent<BlastProbe>();
    scene.Start();
    Steps(1);
    ASSERT_EQ(detonator->Detonatables().size(), 3u);

    detonator->Detonate();
    EXPECT_TRUE(detonator->Detonatables().empty());
    EXPECT_EQ(crate.destroyed, 1);
    EXPECT_EQ(probe.blasts, 1); // the blast went off once
    EXPECT_TRUE(blast.particle->IsPlaying());
    EXPECT_FALSE(riding.particle->IsPlaying());
    EXPECT_FALSE(riding.detonatable->IsActiveAndEnabled());
    EXPECT_TRUE(far.particle->IsPlaying());
}

TEST_F(DetonationTest, AnEmptyDetonatorDoesNothing) {
    scene.Start();
    detonator->Detonate();
    EXPECT_TRUE(detonator->Detonatables().empty());
    EXPECT_EQ(updates, 0);
}

// A placed explosive blows up where it was put, even in the frame it was moved.
TEST_F(DetonationTest, APlacedExplosiveBlowsUpWhereItWasPut) {
    Crate& near = AddCrate({0, 0, 0});
    Crate& away = AddCrate({20, 0, 0});
    Explosive e = AddExplosive({10, 0, 0}, 1.0f);
    scene.Start();
    Steps(1);
    e.explodable->Place({20, 0, 0.5f});
    detonator->Detonate();
    EXPECT_EQ(near.destroyed, 0);
    EXPECT_EQ(away.destroyed, 1);
}
