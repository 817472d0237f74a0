/*
 * Tests the game camera state by state: which view it glides to, how fast, where it looks and when
 * it must stand still. Most tests let the rider stand off the centre line, set a state, move the
 * rig by hand and run enough frames for the glide to settle or visibly not happen. The rig carries
 * position and rotation, the lens the field of view, and the two are checked separately. Further
 * tests cover circling the rider, instant cuts, the reaction to a new rider's path and the
 * widening for tall screens.
 */
#include "CourseFixture.h"
#include "platform/core/Smoothing.h"

#include <cmath>
#include <functional>

namespace MovementTesting {
namespace {

class DefaultCameraTest : public CourseFixture {
protected:
    // The object the camera component moves. The lens below it is read through the fixture's own
    // pointer.
    Engine::SceneObject& Rig() { return camera->Object(); }

    // The rider stands still, steered 2 to its left, so its own views and the centre-line
    // follower's are apart.
    void StartStandingAside() {
        Start();
        rider.mover->Pause();
        // The distance equals the limit PlaceRider sets by default. SetInstantly skips the glide
        // to it, so the views hold still from here on and can serve as fixed goals.
        rider.mover->SideDistance = 2.0f;
        rider.mover->SetInstantly();
        Steps(1);
    }

    // The camera, placed on the circle of radius 10 about the rider at `degrees` (0 in front, 180
    // behind; the clockwise turn raises it), looking at the rider.
    void PlaceOnCircle(float degrees) {
        // For example 0 gives (0, 2, 10), 90 gives (10, 2, 0) and 180 gives (0, 2, -10). The
        // radius is measured on the ground, and the circle is about the world origin, so it is
        // centred on the rider only when the rider stands there.
        const float a = glm::radians(degrees);
        Rig().SetPosition({10.0f * std::sin(a), 2.0f, 10.0f * std::cos(a)});
        Rig().LookAt({0, 1, 0});
    }
};

TEST_F(DefaultCameraTest, WithoutAFollowableTheCameraStaysInEveryState) {
    // The course is built without placing a rider, so the camera has nothing to follow.
    BuildCourse();
    scene.Start();
    Engine::SceneObject& target = scene.CreateObject("Target");
    target.SetPosition({50, 50, 50});
    // Gives the FollowTransform state real objects before the loop reaches it, so that even then
    // the camera must stay because the followable is absent.
    camera->FollowTransform(&target, &target, 20.0f, 0.1f, 0.1f);
    // Goes through the states by number up to Shop. A state added after Shop would not be covered
    // until this limit is moved.
    for (int s = 0; s <= static_cast<int>(CameraState::Shop); ++s) {
        const auto state = static_cast<CameraState>(s);
        SCOPED_TRACE(s);
        // Circling is entered through its own call because it takes a callback for its end; null
        // means nobody is told.
        if (state == CameraState::RotateAround)
            camera->RotateAround(nullptr);
        else
            camera->SetState(state);
        const glm::vec3 before = Rig().Position();
        const glm::quat turn = Rig().Rotation();
        Steps(30);
        // Zero tolerance: over half a second even a slight drift would be a failure.
        ExpectVecNear(Rig().Position(), before, 0.0f);
        EXPECT_EQ(Rig().Rotation(), turn);
        EXPECT_EQ(lens->FieldOfView(), 60.0f);
    }
}

TEST_F(DefaultCameraTest, EachStateGlidesToItsView) {
    using View = CameraFollowPoint* (Followable::*)() const;
    struct Case {
        CameraState state;
        bool second;         // a centre-line followable is set
        bool fromCentreLine; // the expected view is the centre-line follower's
        View view;
        bool lookFromCamera;
    };
    // Not every state changes owner with the centre line: Start, TapRoad and EnemyTap stay with
    // the rider's own views even when it is set. TapRoad also goes to Main, not to the view called
    // Tap.
    const Case cases[] = {
        {CameraState::Default, false, false, &Followable::Main, false},
        {CameraState::Default, true, true, &Followable::Main, false},
        {CameraState::Battle, false, false, &Followable::Battle, false},
        {CameraState::Battle, true, true, &Followable::Battle, false},
        {CameraState::Shop, false, false, &Followable::Shop, false},
        {CameraState::Shop, true, true, &Followable::Shop, false},
        {CameraState::EndBoss, false, false, &Followable::EndBoss, false},
        {CameraState::EndBoss, true, true, &Followable::EndBoss, true},
        {CameraState::Start, true, false, &Followable::Start, false},
        {CameraState::TapRoad, true, false, &Followable::Main, false},
        {CameraState::EnemyTap, true, false, &Followable::EnemyTap, false},
    };
    StartStandingAside();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state)
                                        << (c.second ? " with" : " without") << " centre line");
        camera->SetAnotherFollowable(c.second ? follower->GetFollowable() : nullptr);
        // Every case starts from the same far place, a plain rotation and an angle of 10 that no
        // view has, so a result left over from the case before cannot pass.
        Rig().SetPosition({30, 30, -30});
        Rig().SetRotation(glm::quat(1, 0, 0, 0));
        lens->SetFieldOfView(10.0f);
        camera->SetState(c.state);
        // Ten seconds, long enough for the smoothed glide to come within the tolerances below.
        Steps(600);
        const Followable* owner = c.fromCentreLine ? follower->GetFollowable() : rider.followable;
        const CameraFollowPoint* view = (owner->*c.view)();
        const glm::vec3 at = view->Transform()->Position();
        ExpectVecNear(Rig().Position(), at, 1e-2f, "position");
        // Once the camera has arrived, both ways of aiming nearly agree. The following test keeps
        // the camera away from the view to tell them apart.
        const glm::vec3 from = c.lookFromCamera ? Rig().Position() : at;
        ExpectVecNear(Rig().Forward(), glm::normalize(view->LookAt()->Position() - from), 1e-3f, "facing");
        // Battle, for example, must end at 42 for the rider's own view and at 82 for the centre
        // line's.
        EXPECT_NEAR(lens->FieldOfView(), view->FieldOfView(), 1e-2f);
    }
}

TEST_F(DefaultCameraTest, EndBossOnTheCentreLineLooksFromTheCameraItself) {
    StartStandingAside();
    // The camera barely moves, so the two ways of aiming point in clearly different directions.
    camera->SetBigBossMovementSmooth(1000.0f);
    // The rotation settles well within the 120 frames, two seconds, while the position lags far
    // behind.
    camera->SetRotationSmooth(0.05f);
    for (bool second : {true, false}) {
        SCOPED_TRACE(second);
        camera->SetAnotherFollowable(second ? follower->GetFollowable() : nullptr);
        Rig().SetPosition({20, 10, -20});
        camera->SetState(CameraState::EndBoss);
        Steps(120);
        const CameraFollowPoint* view =
            second ? follower->GetFollowable()->EndBoss() : rider.followable->EndBoss();
        const glm::vec3 look = view->LookAt()->Position();
        const glm::vec3 fromCamera = glm::normalize(look - Rig().Position());
        const glm::vec3 fromView = glm::normalize(look - view->Transform()->Position());
        // Makes sure the setup can tell the two apart: below 0.9 the directions differ by more
        // than about 25 degrees. Without this the last check could pass for the wrong aim.
        ASSERT_LT(glm::dot(fromCamera, fromView), 0.9f);
        ExpectVecNear(Rig().Forward(), second ? fromCamera : fromView, 1e-2f);
    }
}

TEST_F(DefaultCameraTest, TapRoadUsesTheTapSmoothing) {
    StartStandingAside();
    // The two smoothing times differ a hundredfold, so half a second is enough to show which one a
    // state uses.
    camera->SetMovementSmooth(5.0f);
    camera->SetTapMovementSmooth(0.05f);
    const glm::vec3 far(30, 30, -30);
    // Can be read once in advance because the rider stands still.
    const glm::vec3 main = rider.followable->Main()->Transform()->Position();
    for (CameraState state : {CameraState::TapRoad, CameraState::EnemyTap}) {
        Rig().SetPosition(far);
        camera->SetState(state);
        Steps(30);
        // Both glides start more than 40 units from their goal. TapRoad must be nearly there after
        // 30 frames, EnemyTap still more than 10 units away.
        const float left = glm::length(
            Rig().Position() -
            (state == CameraState::TapRoad ? main : rider.followable->EnemyTap()->Transform()->Position()));
        if (state == CameraState::TapRoad)
            EXPECT_LT(left, 0.1f) << "tap smoothing: there in half a second";
        else
            EXPECT_GT(left, 10.0f) << "the ordinary smoothing is far slower";
    }
}

TEST_F(DefaultCameraTest, StandStillStatesDoNotMoveTheCamera) {
    StartStandingAside();
    for (CameraState state : {CameraState::Nothing, CameraState::FollowMonster}) {
        camera->SetState(state);
        // The rig is moved after the state is set and away from every view, so any following left
        // active would pull it back.
        Rig().SetPosition({3, 3, 3});
        const glm::quat turn = Rig().Rotation();
        const float fov = lens->FieldOfView();
        Steps(30);
        ExpectVecNear(Rig().Position(), {3, 3, 3}, 0.0f);
        EXPECT_EQ(Rig().Rotation(), turn);
        EXPECT_EQ(lens->FieldOfView(), fov);
    }
}

TEST_F(DefaultCameraTest, FollowTransformGlidesToTheObjectLookingAtTheOther) {
    StartStandingAside();
    Engine::SceneObject& follow = scene.CreateObject("Spin");
    follow.SetPosition({8, 6, 4});
    Engine::SceneObject& lookAt = scene.CreateObject("SpinLook");
    lookAt.SetPosition({0, 0, 4});
    camera->FollowTransform(&follow, &lookAt, 35.0f, 0.2f, 0.2f);
    EXPECT_EQ(camera->State, CameraState::FollowTransform);
    Steps(300);
    ExpectVecNear(Rig().Position(), {8, 6, 4}, 1e-2f, "position");
    // The target lies at (-8, -6, 0) from the followed object, a distance of 10, so the expected
    // facing is (-0.8, -0.6, 0).
    ExpectVecNear(Rig().Forward(), glm::normalize(glm::vec3(-8, -6, 0)), 1e-3f, "facing");
    EXPECT_NEAR(lens->FieldOfView(), 35.0f, 1e-2f);

    scene.Destroy(follow);
    Steps(1);
    // Placed elsewhere after the object is gone: a camera still keeping the old goal would glide
    // back toward (8, 6, 4).
    Rig().SetPosition({1, 1, 1});
    Steps(30);
    ExpectVecNear(Rig().Position(), {1, 1, 1}, 0.0f, "nothing to follow");
}

TEST_F(DefaultCameraTest, TheMainPhaseBeginningStartsTheFollowWhileEnabled) {
    Start();
    EXPECT_EQ(camera->State, CameraState::Start);
    mainPhase->OnBegan().Raise();
    EXPECT_EQ(camera->State, CameraState::Default);
    // Set to Nothing first, because Default is already reached and a second change to it would go
    // unnoticed. A disabled camera must ignore the event.
    camera->SetState(CameraState::Nothing);
    camera->SetEnabled(false);
    mainPhase->OnBegan().Raise();
    EXPECT_EQ(camera->State, CameraState::Nothing);
}

TEST_F(DefaultCameraTest, ResetCameraStateDecidesWhetherANewPathJumpsToTheStartView) {
    Start();
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        const Rider old = rider;
        Switchable* copy = ObjectPools::Of(scene).Take<Switchable>(*riderTemplate);
        // Replaces the current rider at the same place; only the reset flag differs between the
        // two passes.
        roster->Set(*copy, old.object->Position(), false, reset);
        rider = Rider::Of(*copy);
        // A state and a place that initialising would not produce, so staying and jumping can be
        // told apart.
        camera->SetState(CameraState::Nothing);
        Rig().SetPosition({7, 7, 7});

        // The checks follow without a step in between, so the jump has to happen within this call
        // and not in the next frame.
        rider.mover->Initialize(path, -2.0f, 2.0f);

        if (reset) {
            EXPECT_EQ(camera->State, CameraState::Start);
            const CameraFollowPoint* start = rider.followable->Start();
            ExpectVecNear(Rig().Position(), start->Transform()->Position(), 1e-5f, "jumped");
            EXPECT_EQ(lens->FieldOfView(), start->FieldOfView());
        } else {
            EXPECT_EQ(camera->State, CameraState::Nothing);
            ExpectVecNear(Rig().Position(), {7, 7, 7}, 0.0f, "stayed");
        }
    }
    // The camera has left the first rider: re-initialising that one's mover moves nothing.
    Switchable* first = ObjectPools::Of(scene).Take<Switchable>(*riderTemplate);
    camera->SetState(CameraState::Nothing);
    Rig().SetPosition({7, 7, 7});
    // This rider was taken from the pool but not made current, so its mover must no longer reach
    // the camera.
    Rider::Of(*first).mover->Initialize(path, -2.0f, 2.0f);
    ExpectVecNear(Rig().Position(), {7, 7, 7}, 0.0f, "an old rider's mover");
}

TEST_F(DefaultCameraTest, TheCircleEndsOnlyWhenTheFacingMeasureRisesThroughTheStop) {
    struct Case {
        float startDegrees;
        // Angles are counted on without wrapping at 360, so the last case ends in its second
        // round.
        float endDegrees; // where the measure (cos) rises through 0.9: 360 - 25.84
    };
    // The stop is at about 334.16 degrees. From 180 the measure climbs from -1 and gets there
    // after about 154 degrees. From 0 it starts at 1, already above 0.9, so it has to fall first
    // and ends only when it rises again. From 340 it is about 0.94, and the same rule makes the
    // end about 694.
    const float stop = 360.0f - glm::degrees(std::acos(0.9f));
    // 340: the camera starts in front (measure above 0.9) and must go all the way round again.
    const Case cases[] = {{180, stop}, {0, stop}, {300, stop}, {340, stop + 360}};
    StartStandingAside();
    // Brings the rider back to the centre line, so the circle set up by PlaceOnCircle is really
    // centred on it.
    rider.mover->SideDistance = 0.0f;
    rider.mover->SetInstantly();
    camera->SetRotateSpeed(90.0f);
    const float perFrame = 90.0f * kStep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startDegrees);
        PlaceOnCircle(c.startDegrees);
        // Only the direction along the ground counts: the camera's height of 2 does not enter the
        // measure.
        EXPECT_NEAR(camera->FacingMeasure(), std::cos(glm::radians(c.startDegrees)), 1e-4f);
        int done = 0;
        camera->RotateAround([&done] { ++done; });
        int frames = 0;
        // The limit turns a circle that never ends into a failed check instead of a test that
        // hangs. 2000 frames would be more than eight full rounds.
        while (done == 0 && frames < 2000) {
            Steps(1);
            ++frames;
        }
        ASSERT_EQ(done, 1);
        // At 90 degrees a second each frame turns 1.5 degrees. From 180 the 103rd turn passes the
        // stop at 334.5 and the 104th frame notices it, so the count gives 180 + 156 = 336,
        // against 335.66 expected with one frame's turn as tolerance.
        const float turned = frames * perFrame;
        // The measure is taken before each frame's turn, so the end comes one frame after.
        EXPECT_NEAR(c.startDegrees + turned, c.endDegrees + perFrame, perFrame + 1e-3f);
        EXPECT_EQ(camera->State, CameraState::Nothing);
        const glm::vec3 stopped = Rig().Position();
        // Half a second more shows that the callback comes once and that the camera does not go on
        // turning.
        Steps(30);
        EXPECT_EQ(done, 1);
        ExpectVecNear(Rig().Position(), stopped, 0.0f, "stands after the circle");
        ExpectVecNear(glm::vec3(stopped.x, 0, stopped.z), {0, 0, 0}, 10.0f + 1e-3f, "on the circle");
        EXPECT_NEAR(glm::length(glm::vec3(stopped.x, 0, stopped.z)), 10.0f, 1e-3f);
    }
}

TEST_F(DefaultCameraTest, CirclingTurnsTheCameraTowardTheLookAtPointAndBothWays) {
    StartStandingAside();
    rider.mover->SideDistance = 0.0f;
    rider.mover->SetInstantly();
    camera->SetRotateSpeed(30.0f);
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        camera->SetClockwise(clockwise);
        PlaceOnCircle(180);
        // The rotation is reset instead of being aimed at the rider, so the facing checked at the
        // end must come from the circling itself.
        Rig().SetRotation(glm::quat(1, 0, 0, 0));
        camera->RotateAround(nullptr);
        Steps(120); // 60 degrees
        // 60 degrees from 180 lead to 240 or 120. The arc tangent returns values from -180 to 180,
        // so 240 appears as -120.
        const float degrees = glm::degrees(std::atan2(Rig().Position().x, Rig().Position().z));
        EXPECT_NEAR(degrees, clockwise ? -120.0f : 120.0f, 0.5f);
        const glm::vec3 toLook = glm::normalize(rider.mover->RotateLookAt()->Position() - Rig().Position());
        // Only roughly aimed, within about 8 degrees, because the turn toward the point may lag
        // behind the movement.
        EXPECT_GT(glm::dot(Rig().Forward(), toLook), 0.99f);
    }
}

TEST_F(DefaultCameraTest, AScreenTallerThanTheViewsAreFramedForKeepsTheirWidthInView) {
    struct Case {
        float fov, aspect, reference;
        bool widened;
    };
    // The aspect is width divided by height. For 60 degrees at 0.45 with reference 0.5625, the
    // half angle's tangent grows from 0.577 to 0.577 * 0.5625 / 0.45 = 0.722, so the lens opens to
    // about 71.6 degrees. At 0.75 the screen is wider than the reference and the angle stays.
    const Case cases[] = {
        {60.0f, 1080.0f / 1920.0f, 9.0f / 16.0f, false}, // the shape the views are framed for
        {60.0f, 1080.0f / 2400.0f, 9.0f / 16.0f, true},  // a tall phone
        {40.0f, 1080.0f / 2400.0f, 9.0f / 16.0f, true},
        {60.0f, 3.0f / 4.0f, 9.0f / 16.0f, false}, // a tablet sees more, never less
        {60.0f, 1080.0f / 2400.0f, 0.0f, false},   // no reference shape: the views' angles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fov << " degrees at " << c.aspect << " for " << c.reference);
        const float lensFov = DefaultCamera::LensFieldOfView(c.fov, c.aspect, c.reference);
        if (!c.widened) {
            // Exact equality: without widening the angle is passed through and not recomputed.
            EXPECT_EQ(lensFov, c.fov);
            continue;
        }
        EXPECT_GT(lensFov, c.fov);
        // The same half width at unit distance as the view's angle gives on the reference shape.
        EXPECT_NEAR(std::tan(glm::radians(lensFov) / 2.0f) * c.aspect,
                    std::tan(glm::radians(c.fov) / 2.0f) * c.reference, 1e-5f);
    }

    // In play: the lens of a tall phone blends the views' angles and widens what it reaches.
    StartStandingAside();
    lens->SetScreenSize(1080, 2400);
    camera->SetReferenceAspect(9.0f / 16.0f);
    camera->SetAnotherFollowable(follower->GetFollowable());
    camera->SetState(CameraState::Default);
    Steps(600);
    const float viewFov = follower->GetFollowable()->Main()->FieldOfView();
    // The blended angle is kept apart from the widened one. Here the view's 81 degrees stay
    // readable from the camera while the lens shows about 93.7; blending from the lens value
    // instead would widen it again and again.
    EXPECT_NEAR(camera->ViewFieldOfView(), viewFov, 1e-2f);
    EXPECT_NEAR(lens->FieldOfView(), DefaultCamera::LensFieldOfView(viewFov, 1080.0f / 2400.0f, 9.0f / 16.0f),
                1e-2f);
}

TEST_F(DefaultCameraTest, ACutToTheFollowedObjectLandsThereAtOnceAndStays) {
    StartStandingAside();
    camera->SetReferenceAspect(9.0f / 16.0f);
    Engine::SceneObject& follow = scene.CreateObject("DuelView");
    follow.SetPosition({8, 6, 4});
    Engine::SceneObject& lookAt = scene.CreateObject("DuelLook");
    lookAt.SetPosition({0, 0, 4});
    Rig().SetPosition({-30, 30, -30});
    // The smoothing times are long enough that an ordinary glide could not have arrived by the
    // first check. The cut must come after this call, because it lands on the objects given here.
    camera->FollowTransform(&follow, &lookAt, 35.0f, 0.5f, 0.3f);
    camera->CutToFollowTransform();
    // The first pass checks before any step has run, the second after one frame, so a movement
    // still under way from before the cut would show.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step ? "a frame later" : "at once");
        EXPECT_EQ(camera->State, CameraState::FollowTransform);
        ExpectVecNear(Rig().Position(), {8, 6, 4}, 1e-4f, "position");
        ExpectVecNear(Rig().Forward(), glm::normalize(glm::vec3(-8, -6, 0)), 1e-4f, "facing");
        EXPECT_NEAR(lens->FieldOfView(), 35.0f, 1e-3f);
        Steps(1);
    }
}

TEST_F(DefaultCameraTest, AStateChosenByTheCircleCallbackIsKept) {
    StartStandingAside();
    camera->SetRotateSpeed(90.0f);
    PlaceOnCircle(300);
    // A finished circle leaves the camera in Nothing by itself, as tested above. The state chosen
    // in the callback must win over that, so it may not be overwritten once the callback returns.
    camera->RotateAround([this] { camera->SetState(CameraState::EndBoss); });
    // 60 frames allow a turn of 90 degrees. About 34 would be needed around the origin, and the
    // rider standing 2 aside shifts that only by a few degrees, so the circle surely ends in time.
    Steps(60);
    EXPECT_EQ(camera->State, CameraState::EndBoss);
}

} // namespace
} // namespace MovementTesting
