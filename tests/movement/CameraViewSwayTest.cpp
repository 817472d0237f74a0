/*
 * Checks that chosen views of the centre-line follower move sideways by a set fraction of the
 * rider's steering. The rest positions of views and look targets are recorded first, then the
 * rider is steered to several distances and each view is compared with its rest position plus its
 * share.
 */
#include "movement/CameraViewSway.h"
#include "CourseFixture.h"

namespace MovementTesting {
namespace {

// The centre-line views slide toward the rider by their share of its steering, together with
// their look targets, and come back when the rider does.
class CameraViewSwayTest : public CourseFixture {};

TEST_F(CameraViewSwayTest, SwayedViewsSlideWithTheirShareOfTheRidersSteering) {
    BuildCourse();
    Followable& centre = *follower->GetFollowable();
    auto& sway = centre.Object().AddComponent<CameraViewSway>();
    // Shop is left out on purpose: a view that was never added must not move, which the table
    // below expresses as share 0.
    sway.Add(*centre.Main(), 0.5f);
    sway.Add(*centre.Battle(), 1.0f);
    scene.Start();
    rider = PlaceRider(-4.0f, 4.0f);
    // With the rider standing still along the path, the only expected movement is along x.
    rider.mover->Pause();
    camera->SetAnotherFollowable(&centre);

    struct Case {
        CameraFollowPoint* view;
        float share;
    };
    const Case cases[] = {{centre.Main(), 0.5f}, {centre.Battle(), 1.0f}, {centre.Shop(), 0.0f}};
    std::vector<glm::vec3> rest;
    for (const Case& c : cases) {
        // Each case stores two entries, so case i has its view at 2 * i and its look target at 2 *
        // i + 1.
        rest.push_back(c.view->Transform()->Position());
        rest.push_back(c.view->LookAt()->Position());
    }
    // Both distances lie inside the rider's limits of -4 to 4, and the final 0 checks that the
    // views come back.
    for (float steered : {3.0f, -2.0f, 0.0f}) {
        SCOPED_TRACE(steered);
        rider.mover->SideDistance = steered;
        rider.mover->SetInstantly();
        Steps(2);
        // The sign is taken from the measured offset in the world, so the check does not depend on
        // which side a positive distance means. Steered by 3, Main moves 1.5, Battle 3 and Shop
        // not at all.
        const float aside = rider.object->Position().x - follower->Object().Position().x;
        ASSERT_NEAR(std::abs(aside), std::abs(steered), 1e-3f);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const glm::vec3 moved(aside * cases[i].share, 0.0f, 0.0f);
            ExpectVecNear(cases[i].view->Transform()->Position(), rest[2 * i] + moved, 1e-3f, "view");
            ExpectVecNear(cases[i].view->LookAt()->Position(), rest[2 * i + 1] + moved, 1e-3f, "look");
        }
    }
}

} // namespace
} // namespace MovementTesting
