/*
 * Checks where a weapon places its fire groups along a barrel, when it fires and reloads, and
 * which way its bullets fly. The layout tests call Initialize on a Weapon directly, while the
 * shooting tests go through Equipment: Arm hands it a weapon, Begin starts the firing and Frames
 * steps the scene. After each step Collect copies newly handed-out bullets from the pool into the
 * list of shots, stamped with the frame in which they were first seen. That record is true to the
 * launch because the test bullet does not move and outlives the test, so it stays where it was
 * fired and is not returned by itself.
 */
#include "combat/Weapon.h"
#include "combat/Bullet.h"
#include "combat/Damageable.h"
#include "combat/Equipment.h"
#include "combat/PrefabAmmunition.h"
#include "flow/ObjectPools.h"
#include "flow/WaitTime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/settings/MemorySettings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

using namespace Morvane;

namespace {

constexpr float Frame = 1.0f / 60;

// A bullet that stays where it was launched and lives long, so every shot can be read back.
const Engine::Template& StillBullet() {
    // A single static instance, because the pool is looked up by template: the ammunition that
    // fires and Collect that reads must both use this same object.
    static const Engine::Template bullet("Still bullet", [](Engine::SceneObject& root) {
        root.AddComponent<WaitTime>();
        auto& b = root.AddComponent<DefaultBullet>();
        b.SetSpeed(0.0f);
        b.SetLifetime(1000.0f);
    });
    return bullet;
}

// Holds copies, not a pointer to the bullet, so the record stays valid after the bullet has gone
// back to its pool.
struct Shot {
    int frame;
    glm::vec3 position;
    glm::vec3 direction;
};

// A shooter as the editor builds one: a barrel turned a quarter left, its damageable, an
// ammunition of one bullet and the equipment holding a copy of the weapon.
struct WeaponTest : ::testing::Test {
    // Must come before the object references below, which are initialised from it in order of
    // declaration.
    Engine::Scene scene;
    Engine::MemorySettings settings;
    Engine::SceneObject& shooter = scene.CreateObject("Shooter");
    Engine::SceneObject& barrel = scene.CreateObject("Barrel", &shooter);
    Engine::SceneObject& target = scene.CreateObject("Target");
    Equipment* equipment = nullptr;
    std::vector<Shot> shots;
    int frame = 0;

    WeaponTest() {
        scene.SetSettings(&settings);
        barrel.SetPosition({2, 1, 3});
        barrel.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        // The target lies 17 units from the barrel along z, while the barrel has been turned a
        // quarter, so a shot at the target and a shot along the barrel have clearly different
        // directions.
        target.SetPosition({2, 1, 20});
        shooter.AddComponent<Damageable>();
        shooter.AddComponent<PrefabAmmunition>().SetDefault(&StillBullet());
        equipment = &shooter.AddComponent<Equipment>();
        equipment->SetBarrel(&barrel);
        scene.Start();
    }

    void Arm(const Weapon& weapon) { equipment->SetWeapon(weapon); }
    // Offset of a point from the barrel along the barrel's right direction.
    float Along(const glm::vec3& p) const { return glm::dot(p - barrel.Position(), barrel.Right()); }

    // Reads just the tail of the handed-out list: with 3 shots recorded and 4 bullets out, it adds
    // the one at index 3. This relies on bullets being appended in order and on none being
    // returned meanwhile; a test that returns bullets must clear the shots as well.
    void Collect() {
        const auto& out = ObjectPools::Of(scene).Get(StillBullet()).HandedOut();
        for (std::size_t i = shots.size(); i < out.size(); ++i) {
            const auto* bullet = static_cast<const Bullet*>(out[i].Get());
            shots.push_back({frame, bullet->Object().Position(), bullet->Direction()});
        }
    }
    // Collects once before the first step, so that bullets fired inside Begin get frame 0; a
    // bullet first seen after the n-th step gets frame n.
    void Frames(int n) {
        Collect();
        for (int i = 0; i < n; ++i) {
            scene.Step(Frame);
            ++frame;
            Collect();
        }
    }
    std::vector<int> ShotFrames() const {
        std::vector<int> frames;
        for (const Shot& s : shots)
            frames.push_back(s.frame);
        return frames;
    }
};

// Builds groups that do not target. With the defaults the lane runs from 4 left of the barrel to 4
// right of it, and both ends of the reload range are 1 s, so the frame of every shot can be worked
// out.
Weapon MakeWeapon(int groups, float fireRate, float from = 4, float to = 4, float speed = 0) {
    Weapon weapon;
    weapon.SetGroups(std::vector<FireGroup>(static_cast<std::size_t>(groups), FireGroup(false, speed)));
    weapon.SetFireRate(fireRate);
    weapon.SetReloadDuration({1, 1});
    weapon.SetFrom(from);
    weapon.SetTo(to);
    return weapon;
}

} // namespace

TEST_F(WeaponTest, GroupsSitAtTheCentresOfEqualSlotsAlongTheBarrelsRight) {
    struct Case {
        int groups;
        float from, to;
        std::vector<float> expected;
    };
    // The lane from -from to +to is cut into equal slots. Three groups on -4 to 4 get slots of
    // 8/3, with centres at -8/3, 0 and 8/3; two groups on -2 to 6 get slots of 4, with centres at
    // 0 and 4.
    const Case cases[] = {
        {1, 4, 4, {0.0f}},
        {3, 4, 4, {-8.0f / 3, 0.0f, 8.0f / 3}},
        {2, 2, 6, {0.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        Weapon weapon = MakeWeapon(c.groups, 0.2f, c.from, c.to);
        weapon.Initialize(&target, &barrel, nullptr, equipment);
        ASSERT_EQ(weapon.Groups().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const glm::vec3 current = weapon.Groups()[i].Current;
            EXPECT_NEAR(Along(current), c.expected[i], 1e-4f) << c.groups << " groups, group " << i;
            // The check above measures along the line alone and would miss a group placed above,
            // below or in front of it.
            EXPECT_NEAR(glm::length(current - (barrel.Position() + barrel.Right() * c.expected[i])), 0.0f,
                        1e-4f)
                << "on the barrel line";
        }
    }
}

TEST_F(WeaponTest, GroupStepsSidewaysAndWrapsToTheOtherEnd) {
    struct Case {
        float speed;
        std::vector<float> afterEachStep;
    };
    // One group starts at 0 in a lane 8 wide. A step of 5 gives 5 - 8 = -3; two steps of 3 give 3,
    // then 6 - 8 = -2.
    const Case cases[] = {
        {5, {-3.0f}},       // 1 past the right end comes back 1 right of Min
        {-5, {3.0f}},       // 1 past the left end comes back 1 left of Max
        {3, {3.0f, -2.0f}}, // inside, then 2 past
        {0, {0.0f, 0.0f}},  // no speed, no step
    };
    for (const Case& c : cases) {
        // A fresh weapon for each case, so that the group starts from the centre again and not
        // from where the previous case left it.
        Weapon weapon = MakeWeapon(1, 0.2f, 4, 4, c.speed);
        weapon.Initialize(&target, &barrel, nullptr, equipment);
        for (float expected : c.afterEachStep) {
            weapon.Groups()[0].Move();
            EXPECT_NEAR(Along(weapon.Groups()[0].Current), expected, 1e-4f) << "speed " << c.speed;
        }
    }
}

TEST_F(WeaponTest, VolleyFiresGroupByGroupAtTheFireRateThenReloads) {
    Arm(MakeWeapon(3, 0.2f));
    equipment->Begin(&target);
    // Long enough for two volleys; by the same count the third would start at frame 194.
    Frames(130);
    // 0.2 s is 12 frames, also after the last group; then 1 s of reload and one frame.
    EXPECT_EQ(ShotFrames(), (std::vector<int>{0, 12, 24, 97, 109, 121}));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Along(shots[static_cast<std::size_t>(i)].position),
                    Along(shots[static_cast<std::size_t>(i) + 3].position), 1e-4f)
            << "no sideways speed, same lanes";
}

TEST_F(WeaponTest, WithoutFireRateAWholeVolleyLeavesInOneFrame) {
    Arm(MakeWeapon(3, 0.0f));
    equipment->Begin(&target);
    // Without a fire rate there is no wait between groups or after the last one, which leaves 60
    // frames of reload and one more: the second volley comes at 61, inside these 62 frames.
    Frames(62);
    EXPECT_EQ(ShotFrames(), (std::vector<int>{0, 0, 0, 61, 61, 61}));
}

TEST_F(WeaponTest, VolleysShiftSidewaysUnlessTheBarrelIsLaidOutAgain) {
    for (bool update : {false, true}) {
        shots.clear();
        // The bullets must go back together with clearing the shots, or Collect would record those
        // of the previous pass again as new ones.
        ObjectPools::Of(scene).Get(StillBullet()).ReturnAll();
        Collect(); // nothing handed out now
        Weapon weapon = MakeWeapon(2, 0.0f, 4, 4, 1.0f);
        weapon.SetUpdateBarrel(update);
        Arm(weapon);
        equipment->Begin(&target);
        Frames(62);
        equipment->Stop();
        ASSERT_EQ(shots.size(), 4u);
        // Shots 0 and 2 come from the same group in two successive volleys, so their distance is
        // the group's sideways step of 1, or 0 when the barrel is laid out again.
        const float shift = Along(shots[2].position) - Along(shots[0].position);
        EXPECT_NEAR(shift, update ? 0.0f : 1.0f, 1e-4f) << (update ? "laid out again" : "shifted");
    }
}

TEST_F(WeaponTest, TargetingGroupsAimAtTheTargetOthersFlyAlongTheBarrel) {
    // Built by hand because MakeWeapon gives no targeting groups.
    Weapon weapon;
    weapon.SetGroups({FireGroup(true, 0), FireGroup(false, 0)});
    weapon.SetFireRate(0);
    Arm(weapon);
    equipment->Begin(&target);
    // No step is taken: without a fire rate both bullets leave within Begin itself.
    Collect();
    ASSERT_EQ(shots.size(), 2u);
    // Aim is measured from the bullet's own starting point, since the groups sit beside the barrel
    // and not on it.
    const glm::vec3 aimed = glm::normalize(target.Position() - shots[0].position);
    EXPECT_NEAR(glm::length(shots[0].direction - aimed), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(shots[1].direction - barrel.Forward()), 0.0f, 1e-4f);
}

TEST_F(WeaponTest, StopEndsTheRoutineAndAnEmptyAmmunitionFiresNothing) {
    Arm(MakeWeapon(1, 0.2f));
    equipment->Begin(&target);
    Frames(5);
    equipment->Stop();
    // A routine still running would fire again at frame 73, which is 12 frames of fire rate, 60 of
    // reload and one more, so 200 frames would show it.
    Frames(200);
    EXPECT_EQ(shots.size(), 1u) << "no shot after Stop";

    shooter.GetComponent<PrefabAmmunition>()->SetDefault(nullptr);
    equipment->Begin(&target);
    Frames(200);
    EXPECT_EQ(shots.size(), 1u) << "an ammunition that gives nothing fires nothing";
}

TEST_F(WeaponTest, EachFighterAimsAtItsOwnTargetWithTheSameDesignerWeapon) {
    const Weapon designer = MakeWeapon(1, 0.0f);
    Engine::SceneObject& other = scene.CreateObject("Other");
    other.AddComponent<Damageable>();
    other.AddComponent<PrefabAmmunition>().SetDefault(&StillBullet());
    // This equipment is given no barrel; the last check expects its group at the object's own
    // position.
    auto& otherEquipment = other.AddComponent<Equipment>();
    otherEquipment.SetWeapon(designer);
    Arm(designer);
    Engine::SceneObject& otherTarget = scene.CreateObject("Other target");
    equipment->Begin(&target);
    otherEquipment.Begin(&otherTarget);
    EXPECT_EQ(equipment->GetWeapon()->Target(), &target);
    EXPECT_EQ(otherEquipment.GetWeapon()->Target(), &otherTarget);
    // A single group in a lane of 4 to each side sits at offset 0, exactly on the barrel.
    EXPECT_NEAR(glm::length(equipment->GetWeapon()->Groups()[0].Current - barrel.Position()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(otherEquipment.GetWeapon()->Groups()[0].Current - other.Position()), 0.0f, 1e-5f)
        << "each laid out on its own barrel";
}
