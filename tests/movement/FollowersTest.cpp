/*
 * Checks objects that keep a place relative to a leader: the player's follower, a camera point,
 * and followers of a target or a monster. Each test calls Start to build the shared course,
 * changes the leader or the follower's settings, steps whole frames and then compares the
 * resulting pose. The last two run through tables of cases and also destroy the leader, after
 * which the follower has to stay exactly where it was.
 */
#include "CourseFixture.h"
#include "movement/FollowMonster.h"
#include "movement/FollowTransform.h"

namespace MovementTesting {
namespace {

class FollowersTest : public CourseFixture {};

TEST_F(FollowersTest, PlayerFollowerRidesTheWalkerPointWithoutTheSteeringOffset) {
    Start();
    ASSERT_EQ(follower->GetCharacter(), rider.character) << "the roster points the follower at the rider";
    auto& ticks = rider.object->AddComponent<RideTicks>();
    ticks.side = false;
    rider.mover->SideDistance = 2.0f;
    Steps(90);
    EXPECT_LT(rider.object->Position().x, -1.9f) << "the rider is steered to its left";
    const glm::vec3 at = follower->Object().Position();
    EXPECT_EQ(at.x, 0.0f) << "the follower stays on the centre line";
    // The follower ticks before the rider's walker in this scene, so it trails by at most a frame.
    EXPECT_NEAR(at.z, rider.walker->GetPosition().z, 5.0f * kStep + 1e-4f);

    rider.mover->Pause();
    Steps(2);
    ExpectVecNear(follower->Object().Position(), rider.mover->GetPathPosition(), 1e-6f, "paused");
    const glm::quat q = follower->Object().Rotation();
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(q, rider.mover->GetPathRotation())), 1.0f, 1e-6f);
}

TEST_F(FollowersTest, FollowPointLooksAtItsBaseTargetOnceASetOneIsGone) {
    Start();
    CameraFollowPoint* battle = rider.followable->Battle();
    Engine::SceneObject* base = battle->LookAt();
    ASSERT_NE(base, nullptr);
    Engine::SceneObject& monster = scene.CreateObject("Monster");
    rider.followable->SetFightingLookPosition(monster);
    EXPECT_EQ(battle->LookAt(), &monster);
    scene.Destroy(monster);
    Steps(1);
    EXPECT_EQ(battle->LookAt(), base);
}

TEST_F(FollowersTest, FollowableCentreIsTheNearestPathPointOrItsInputWithoutAMover) {
    Start();
    ExpectVecNear(rider.followable->GetCenter({4, 1, 12}), {0, 1, 12}, 1e-3f, "with mover");
    Followable* centre = follower->GetFollowable();
    // The zero tolerance demands the input back unchanged, whereas the rider's mover above pulls x
    // from 4 to the path's 0.
    ExpectVecNear(centre->GetCenter({4, 1, 12}), {4, 1, 12}, 0.0f, "without mover");
}

TEST_F(FollowersTest, FollowTransformStandsOffsetInTheGivenFrame) {
    struct Case {
        glm::vec3 offset, forward, up, expected;
    };
    // With the target at (10, 2, 3) the offset is taken away along the frame's axes: 10 - 5 = 5
    // along x, 3 - 5 = -2 along z, and 10 - 1 = 9 for the sideways offset.
    const Case cases[] = {
        {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {5, 2, 3}},   // 5 behind along x
        {{0, 0, 5}, {0, 0, 1}, {0, 1, 0}, {10, 2, -2}}, // 5 behind along z
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {9, 2, 3}},   // x is the frame's right
    };
    Start();
    Engine::SceneObject& target = scene.CreateObject("Boss");
    target.SetPosition({10, 2, 3});
    auto& follow = scene.CreateObject("BossFollow").AddComponent<FollowTransform>();
    // A turn that matches none of the frames below, so a follower that also copied orientation
    // would show up in the last check.
    const glm::quat ownRotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    follow.Object().SetRotation(ownRotation);
    for (const Case& c : cases) {
        follow.target = &target;
        follow.offset = c.offset;
        follow.forward = c.forward;
        follow.up = c.up;
        Steps(1);
        ExpectVecNear(follow.Object().Position(), c.expected, 1e-5f);
    }
    EXPECT_NEAR(std::abs(glm::dot(follow.Object().Rotation(), ownRotation)), 1.0f, 1e-6f)
        << "rotation untouched";
    scene.Destroy(target);
    Steps(2);
    // The loop left the follower at the third case's place, which is why that entry is the
    // reference here.
    ExpectVecNear(follow.Object().Position(), cases[2].expected, 0.0f, "stays when the target is gone");
}

TEST_F(FollowersTest, FollowMonsterKeepsTheRelationTakenAtTheCall) {
    struct Case {
        glm::vec3 follower, monster, monsterLater, expected;
    };
    // Second case: the call stores (3, 0, 1) - (0, 0, 0) = (3, 0, 1), and the later monster at (4,
    // 0, 1) gives (7, 0, 2). In the first case the difference is zero, so both coincide.
    const Case cases[] = {
        {{2, 0, 2}, {2, 0, 2}, {7, 1, 2}, {7, 1, 2}}, // placed on the monster: stays on it
        {{0, 0, 0}, {3, 0, 1}, {4, 0, 1}, {7, 0, 2}}, // elsewhere: monster + (monster - follower)
    };
    Start();
    for (const Case& c : cases) {
        Engine::SceneObject& monster = scene.CreateObject("Boss");
        auto& body = monster.AddComponent<Engine::Animator>(); // any component of the monster
        monster.SetPosition(c.monster);
        auto& follow = scene.CreateObject("BossFollower").AddComponent<FollowMonster>();
        follow.Object().SetPosition(c.follower);
        Steps(1);
        ExpectVecNear(follow.Object().Position(), c.follower, 0.0f, "not following before the call");
        follow.Follow(body);
        // The monster moves after the call so that a difference recomputed each frame would be
        // caught: it would give x = 4 + 4 = 8 instead of 7.
        monster.SetPosition(c.monsterLater);
        Steps(1);
        ExpectVecNear(follow.Object().Position(), c.expected, 1e-5f);
        scene.Destroy(monster);
        Steps(1);
        ExpectVecNear(follow.Object().Position(), c.expected, 0.0f, "the monster is gone");
    }
}

} // namespace
} // namespace MovementTesting
