/*
 * Checks which bullet a rider fires next, how the counts change, and which sound a shot makes.
 * Ammunition holds a list of special bullets in order of preference and an endless default behind
 * them; Get hands out a bullet from the first entry with any left and reports the use. The tests
 * fill in a component while its object is inactive, activate it, then shoot and compare the
 * bullets' types. Templates are kept in statics, since the ammunition is given plain pointers to
 * them.
 */
#include "combat/AmmunitionUsedSoundResponse.h"
#include "combat/Bullet.h"
#include "combat/DefaultAmmunition.h"
#include "combat/PrefabAmmunition.h"
#include "flow/IPlayable.h"
#include "flow/LogCapture.h"
#include "flow/Poolable.h"
#include "flow/WaitTime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"

#include <gtest/gtest.h>
#include <typeindex>
#include <vector>

using namespace Morvane;

namespace {

// The static exists once for each bullet type, so repeated calls return the same template at the
// same address. The name counts only on the first call for a type.
template <typename T> const Engine::Template& BulletOf(const char* name) {
    static const Engine::Template bullet(name, [](Engine::SceneObject& root) {
        root.AddComponent<WaitTime>();
        root.AddComponent<T>();
    });
    return bullet;
}
const Engine::Template& Default() {
    return BulletOf<DefaultBullet>("Default");
}
const Engine::Template& Super() {
    return BulletOf<SuperBullet>("Super");
}
const Engine::Template& Boss() {
    return BulletOf<BossBullet>("Boss");
}

struct AmmunitionTest : ::testing::Test {
    Engine::Scene scene;
    Engine::MemorySettings settings;
    AmmunitionTest() { scene.SetSettings(&settings); }

    // Several riders can be made in one test: the scene is started with the first and left running
    // for the rest.
    DefaultAmmunition& Make(std::vector<const Engine::Template*> priority, const Engine::Template* endless) {
        // Filled in before it is created, as the editor's data is.
        Engine::SceneObject& rider = scene.CreateObject("Rider");
        rider.SetActive(false);
        auto& ammunition = rider.AddComponent<DefaultAmmunition>();
        ammunition.SetPriority(std::move(priority));
        ammunition.SetDefault(endless);
        rider.SetActive(true);
        if (!scene.Started()) scene.Start();
        return ammunition;
    }
    // The kinds of the next `n` shots.
    static std::vector<std::type_index> Shoot(DefaultAmmunition& ammunition, int n) {
        std::vector<std::type_index> kinds;
        for (int i = 0; i < n; ++i) {
            Bullet* bullet = ammunition.Get();
            // typeid on the dereferenced pointer gives the bullet's real class, not Bullet. A null
            // bullet is recorded as void, so a missing shot shows up in the comparison instead of
            // crashing.
            kinds.emplace_back(bullet ? std::type_index(typeid(*bullet)) : std::type_index(typeid(void)));
        }
        return kinds;
    }
};

const std::type_index kDefault(typeid(DefaultBullet));
const std::type_index kSuper(typeid(SuperBullet));
const std::type_index kBoss(typeid(BossBullet));

} // namespace

TEST_F(AmmunitionTest, SpecialBulletsGoFirstThenTheEndlessDefault) {
    DefaultAmmunition& ammunition = Make({&Super(), &Boss()}, &Default());
    int used = 0, updated = 0;
    ammunition.OnAmmunitionUsed().Add([&](Bullet&) { ++used; });
    ammunition.OnUpdated().Add([&] { ++updated; });
    // Each Add raises one update, which makes two here; the five shots below raise one each, so
    // the total at the end is seven.
    ammunition.Add<SuperBullet>(2);
    ammunition.Add<BossBullet>(1);
    EXPECT_EQ(updated, 2);
    EXPECT_TRUE(ammunition.PriorityAvailable());
    EXPECT_EQ(ammunition.GetPriorityAmount(), 2);

    // The counts are 2 super and 1 boss: shots one and two use up the super bullets, shot three
    // the boss bullet, and the last two fall through to the default.
    EXPECT_EQ(Shoot(ammunition, 5), (std::vector<std::type_index>{kSuper, kSuper, kBoss, kDefault, kDefault}))
        << "in order of preference, one count per shot";
    EXPECT_EQ(ammunition.Find<SuperBullet>()->Remaining, 0) << "never below 0";
    EXPECT_EQ(ammunition.Find<BossBullet>()->Remaining, 0);
    EXPECT_FALSE(ammunition.PriorityAvailable());
    EXPECT_EQ(used, 5);
    EXPECT_EQ(updated, 7);
}

// With no special bullets listed, the default itself answers for the priority entry, and its count
// does go down: three shots leave Ammo::MAX - 3.
TEST_F(AmmunitionTest, WithoutPriorityTheEndlessDefaultIsTheFirstEntry) {
    DefaultAmmunition& ammunition = Make({}, &Default());
    Shoot(ammunition, 3);
    EXPECT_TRUE(ammunition.PriorityAvailable());
    EXPECT_EQ(ammunition.GetPriorityAmount(), Ammo::MAX - 3);
}

TEST_F(AmmunitionTest, AddingAnUnknownTypeWarnsAndChangesNothing) {
    // The capture is set up before the ammunition is made and used, so that the warnings fall into
    // it.
    LogCapture log;
    DefaultAmmunition& ammunition = Make({&Super()}, &Default());
    int updated = 0;
    ammunition.OnUpdated().Add([&] { ++updated; });
    ammunition.Add<BossBullet>(5);
    EXPECT_TRUE(log.Contains(spdlog::level::warn, "Default Ammunition Doesn't Contain A Bullet :: "));
    EXPECT_TRUE(log.Contains(spdlog::level::warn, "BossBullet. Should Be Fixed."));
    // A refused Add must not raise an update either, or listeners would redraw for a change that
    // did not happen.
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(ammunition.Find<BossBullet>(), nullptr);
    EXPECT_EQ(ammunition.GetPriorityAmount(), 0);
}

// Adding the maximum twice stays at the maximum. Taking the maximum away then gives 0, and taking
// 5 more still gives 0.
TEST_F(AmmunitionTest, CountsStayWithinZeroAndTheMaximum) {
    DefaultAmmunition& ammunition = Make({&Super()}, &Default());
    ammunition.Add<SuperBullet>(Ammo::MAX);
    ammunition.Add<SuperBullet>(Ammo::MAX);
    EXPECT_EQ(ammunition.GetPriorityAmount(), Ammo::MAX);
    ammunition.Add<SuperBullet>(-Ammo::MAX);
    ammunition.Add<SuperBullet>(-5);
    EXPECT_EQ(ammunition.GetPriorityAmount(), 0);
}

TEST_F(AmmunitionTest, ASwapCarriesTheSpecialCountButNeverAnEndlessOne) {
    DefaultAmmunition& old = Make({&Super()}, &Default());
    old.Add<SuperBullet>(7);
    DefaultAmmunition& endlessOnly = Make({}, &Default());

    DefaultAmmunition& fromSpecial = Make({&Super()}, &Default());
    int updated = 0;
    fromSpecial.OnUpdated().Add([&] { ++updated; });
    // Initialize takes over the old rider's count of 7 and raises a single update. The listener is
    // added only after the component is set up, so nothing earlier is counted.
    fromSpecial.Initialize(old);
    EXPECT_EQ(fromSpecial.GetPriorityAmount(), 7);
    EXPECT_EQ(updated, 1);

    // A rider without special bullets hands over none, not its endless count.
    DefaultAmmunition& fromEndless = Make({&Super()}, &Default());
    // These 3 are there to be replaced: after Initialize the count is 0, which shows that the old
    // count is taken over and not added.
    fromEndless.Add<SuperBullet>(3);
    fromEndless.Initialize(endlessOnly);
    EXPECT_EQ(fromEndless.GetPriorityAmount(), 0);
    EXPECT_EQ(Shoot(fromEndless, 1), std::vector<std::type_index>{kDefault});
}

TEST_F(AmmunitionTest, ABulletTypeListedTwiceIsKeptOnceAndReported) {
    LogCapture log;
    DefaultAmmunition& ammunition = Make({&Super(), &Super()}, &Default());
    // The two entries are one super bullet and the default; the repeated super bullet was dropped.
    EXPECT_EQ(ammunition.PriorityList().size(), 2u);
    EXPECT_TRUE(log.Contains(spdlog::level::warn, "Must Fix."));
}

namespace {
// Shared by the sounds in this file and not tied to a fixture, so a test has to clear it before
// use.
std::vector<const char*> played;
// Notes its name and goes straight back to its pool, so no scene step is needed before the next
// shot.
class Sound : public Poolable, public IPlayable {
public:
    const char* name = "";
    void Play() override {
        played.push_back(name);
        Return();
    }
};
// Unlike BulletOf, each call makes a new template. The vector owns them through pointers, so a
// reference returned earlier stays valid when the vector grows. The name is kept as a bare pointer
// and must outlive the template, as a string literal does.
const Engine::Template& SoundOf(const char* name) {
    static std::vector<std::unique_ptr<Engine::Template>> sounds;
    sounds.push_back(std::make_unique<Engine::Template>(
        name, [name](Engine::SceneObject& root) { root.AddComponent<Sound>().name = name; }));
    return *sounds.back();
}
} // namespace

TEST_F(AmmunitionTest, ShotSoundIsChosenByTheKindOfBullet) {
    played.clear();
    struct Case {
        const Engine::Template* bullet;
        std::vector<const char*> expected;
    };
    // The boss bullet expects silence although both sounds are set: it is neither the default nor
    // the super kind and must not fall back to either.
    const Case cases[] = {{&Default(), {"default"}}, {&Super(), {"super"}}, {&Boss(), {}}};
    const Engine::Template& defaultSound = SoundOf("default");
    const Engine::Template& superSound = SoundOf("super");
    scene.Start();
    for (const Case& c : cases) {
        Engine::SceneObject& shooter = scene.CreateObject("Shooter");
        shooter.SetActive(false); // wired before it is enabled, as the editor does
        auto& ammunition = shooter.AddComponent<PrefabAmmunition>();
        ammunition.SetDefault(c.bullet);
        auto& response = shooter.AddComponent<AmmunitionUsedSoundResponse>();
        response.SetAmmunition(&ammunition);
        response.SetDefault(&defaultSound);
        response.SetSuper(&superSound);
        shooter.SetActive(true);
        Bullet* bullet = ammunition.Get();
        ASSERT_NE(bullet, nullptr);
        // Cleared after Get and before the event, so that only what the event itself plays is
        // compared.
        played.clear();
        ammunition.InvokeAmmunitionUsed(*bullet);
        EXPECT_EQ(played, c.expected);
        response.SetEnabled(false);
    }
}
