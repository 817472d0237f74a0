#include "PickableScene.h"

#include "combat/OnPickupDisableResponse.h"
#include "combat/OnPickupSoundResponse.h"
#include "combat/Pickable.h"
#include "combat/PickableBullet.h"
#include "combat/PickableGem.h"
#include "combat/PickableHealth.h"
#include "combat/PickableKey.h"
#include "economy/CurrencyGems.h"
#include "economy/CurrencyKeys.h"
#include "flow/Activator.h"
#include "flow/IPlayable.h"
#include "flow/Poolable.h"
#include "platform/service/DataStore.h"

#include <ostream>

using namespace PickableTesting;

namespace {

// Counts the touches a course thing hears, so a test can tell a second touch really happened.
class TouchProbe : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider&) override { ++touches; }
    int touches = 0;
};

struct KindCase {
    const char* name;
    Pickable& (*add)(Engine::SceneObject& object);
    int (*reward)(const Rider& rider);
    Engine::ParticleSystem* Rider::*effect;
    int gain; // the kind's default amount
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.name;
}

template <typename T> Pickable& Add(Engine::SceneObject& object) {
    return object.AddComponent<T>();
}

const KindCase kKinds[] = {
    {"Gem", &Add<PickableGem>, [](const Rider&) { return CurrencyGems::Instance()->Currency(); },
     &Rider::gemEffect, 3},
    {"Key", &Add<PickableKey>, [](const Rider&) { return CurrencyKeys::Instance()->Currency(); },
     &Rider::keyEffect, 1},
    {"Health", &Add<PickableHealth>, [](const Rider& r) { return r.health->Current(); }, &Rider::healthEffect,
     10},
    {"Bullet", &Add<PickableBullet>, [](const Rider& r) { return r.SuperBullets(); }, &Rider::ammoEffect, 3},
};

class PickableTest : public PickableScene {
protected:
    CurrencyGems* gems = nullptr;
    CurrencyKeys* keys = nullptr;

    PickableTest() {
        Engine::SceneObject& currencies = scene.CreateObject("Currencies");
        gems = &currencies.AddComponent<CurrencyGems>();
        keys = &currencies.AddComponent<CurrencyKeys>();
    }
    int CollectedGems() {
        return Engine::DataStore::Of(scene).GetOr<int>(PickableGem::COLLECTED_GEMS_IN_LEVEL, -1);
    }
};

class PickableKindTest : public PickableTest, public ::testing::WithParamInterface<KindCase> {};

} // namespace

// Touching, leaving and touching again gives the reward once, raises OnPickedUp once and plays
// the kind's own effect on the rider.
TEST_P(PickableKindTest, GivesItsRewardOnce) {
    const KindCase& kind = GetParam();
    Engine::SceneObject& object = scene.CreateObject("Pickable");
    object.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.5f), true);
    auto& probe = object.AddComponent<TouchProbe>();
    Pickable& pickable = kind.add(object);
    int pickedUp = 0;
    pickable.OnPickedUp().Add([&] { ++pickedUp; });
    Rider rider = AddRider("Rider", {5, 0, 0});
    scene.Start();
    rider.health->SetHealth(50);
    const int before = kind.reward(rider);
    Steps(2);

    EXPECT_EQ(kind.reward(rider), before);
    EXPECT_FALSE(pickable.PickedUp());
    MoveTo(*rider.object, {0, 0, 0});
    EXPECT_TRUE(pickable.PickedUp());
    EXPECT_EQ(kind.reward(rider), before + kind.gain);
    EXPECT_TRUE((rider.*kind.effect)->IsPlaying());

    MoveTo(*rider.object, {5, 0, 0});
    MoveTo(*rider.object, {0, 0, 0});
    ASSERT_EQ(probe.touches, 2);
    EXPECT_EQ(kind.reward(rider), before + kind.gain);
    EXPECT_EQ(pickedUp, 1);
    // Only the kind's own effect plays.
    for (Engine::ParticleSystem* Rider::*effect :
         {&Rider::gemEffect, &Rider::ammoEffect, &Rider::keyEffect, &Rider::healthEffect})
        EXPECT_EQ((rider.*effect)->IsPlaying(), effect == kind.effect);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickableKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a rider picks things up: a monster or any other body passing through leaves it untouched.
TEST_F(PickableTest, IgnoresBodiesWithoutARider) {
    auto& gem = AddTriggered<PickableGem>("Gem", {0, 0, 0});
    Engine::SceneObject& monster = scene.CreateObject("Monster");
    monster.SetPosition({5, 0, 0});
    monster.AddComponent<Engine::Collider>(Engine::ColliderShape::Sphere(0.5f));
    Rider rider = AddRider("Rider", {-5, 0, 0});
    scene.Start();
    MoveTo(monster, {0, 0, 0});
    EXPECT_FALSE(gem.PickedUp());
    EXPECT_EQ(gems->Currency(), 0);
    MoveTo(*rider.object, {0, 0, 0});
    EXPECT_EQ(gems->Currency(), 3);
}

// Gems count towards the level's collected gems as well as the balance, starting from an absent
// value, and the balance change is announced.
TEST_F(PickableTest, GemsAddUpInTheLevelCount) {
    auto& three = AddTriggered<PickableGem>("Three", {0, 0, 0});
    auto& five = AddTriggered<PickableGem>("Five", {0, 0, 10});
    five.SetAmount(5);
    Rider rider = AddRider("Rider", {0, 0, -5});
    scene.Start();
    int announced = 0;
    gems->OnUpdated().Add([&](CurrencyGems& g) { announced = g.Currency(); });
    EXPECT_EQ(CollectedGems(), -1);

    MoveTo(*rider.object, {0, 0, 0});
    EXPECT_EQ(CollectedGems(), 3);
    MoveTo(*rider.object, {0, 0, 10});
    EXPECT_EQ(CollectedGems(), 8);
    EXPECT_EQ(gems->Currency(), 8);
    EXPECT_EQ(announced, 8);
    EXPECT_TRUE(three.PickedUp() && five.PickedUp());
}

// Health is capped at the hit-point ceiling of 100, not at the rider's own default.
TEST_F(PickableTest, HealthStopsAtTheCeilingNotAtTheRidersDefault) {
    struct Case {
        int defaultHealth, current, expected;
    };
    for (const Case c : {Case{100, 95, 100}, Case{30, 25, 35}, Case{30, 95, 100}}) {
        SCOPED_TRACE(testing::Message() << "default " << c.defaultHealth << ", at " << c.current);
        Engine::Scene local;
        local.SetSettings(&settings);
        Engine::SceneObject& rider = local.CreateObject("Rider");
        auto& health = rider.AddComponent<Health>();
        health.SetDefaultHealth(c.defaultHealth);
        auto& character = rider.AddComponent<Character>();
        auto& pickable = local.CreateObject("Health").AddComponent<PickableHealth>();
        local.Start();
        health.SetHealth(c.current);
        pickable.Pickup(character);
        EXPECT_EQ(health.Current(), c.expected);
    }
}

namespace {

int plays = 0;
class PickupSound : public Poolable, public IPlayable {
public:
    void Play() override {
        ++plays;
        Return();
    }
};

} // namespace

// The presentation as a pickable template wires it: the disable response hides the pickable
// through an activator, the sound response plays its sound, even though hiding the object
// disables the sound response in the same announcement. A response disabled beforehand is silent.
TEST_F(PickableTest, ResponsesHideThePickableAndPlayItsSound) {
    Engine::Template sound{"Pickup sound",
                           [](Engine::SceneObject& root) { root.AddComponent<PickupSound>(); }};
    plays = 0;
    auto& gem = AddTriggered<PickableGem>("Gem", {0, 0, 0});
    Engine::SceneObject& object = gem.Object();
    auto& activator = object.AddComponent<SingleGameObjectActivator>();
    activator.SetObject(&object);
    auto& hide = object.AddComponent<OnPickupDisableResponse>();
    hide.SetPickable(&gem);
    hide.SetActivator(&activator);
    auto& play = object.AddComponent<OnPickupSoundResponse>();
    play.SetPickable(&gem);
    play.SetAudio(&sound);
    auto& silenced = AddTriggered<PickableGem>("Silenced", {0, 0, 10});
    auto& mute = scene.CreateObject("Mute").AddComponent<OnPickupSoundResponse>();
    mute.SetPickable(&silenced);
    mute.SetAudio(&sound);
    Rider rider = AddRider("Rider", {0, 0, -5});
    scene.Start();
    mute.SetEnabled(false);

    MoveTo(*rider.object, {0, 0, 0});
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(gems->Currency(), 3);

    MoveTo(*rider.object, {0, 0, 10});
    EXPECT_TRUE(silenced.PickedUp());
    EXPECT_EQ(plays, 1);
}
