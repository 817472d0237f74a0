/*
 * Common ground for the movement tests: helpers that build views and riders, a fixture that
 * assembles the course, and a fixed time step. BuildCourse creates the fixed objects and fills the
 * fixture's pointers, which are null before it. PlaceRider then takes a rider from the pool, makes
 * it current in the roster and gives it the path. Start does both with the scene's start in
 * between, while tests that need extra components before the start call the parts themselves.
 */
#pragma once
// A small course built the way the scene setup builds one: a path, the touch input, a camera rig
// with its lens, the centre-line player follower, the roster, and riders made from one template.
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "flow/MainPhase.h"
#include "flow/ObjectPools.h"
#include "flow/TouchInput.h"
#include "movement/CameraFollowPoint.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "movement/FollowableManager.h"
#include "movement/Mover.h"
#include "movement/PlayerFollower.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettings.h"
#include "platform/spline/PathSpline.h"
#include "platform/spline/PathWalker.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace MovementTesting {

using namespace Morvane;

// Tests turn frame counts into time with this: 30 steps are half a second, 600 are ten seconds.
constexpr float kStep = 1.0f / 60.0f;

// Compares by distance, not axis by axis. A tolerance of 0 demands that the distance itself is 0,
// and a position that is not a number fails because the comparison is then false.
inline void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                          const std::string& what = "") {
    EXPECT_LE(glm::length(actual - expected), tolerance)
        << what << " actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// One camera view: a point with its own look target, at a local offset from its holder.
inline CameraFollowPoint& AddView(Engine::SceneObject& holder, const std::string& name, glm::vec3 local,
                                  glm::vec3 lookLocal, float fov) {
    Engine::Scene& scene = holder.GetScene();
    Engine::SceneObject& view = scene.CreateObject(name, &holder);
    view.SetLocalPosition(local);
    // The look target is a sibling of the view, not its child. Moving the holder carries both, but
    // moving the view alone leaves the target behind, so code that shifts a view has to shift its
    // target too.
    Engine::SceneObject& look = scene.CreateObject(name + "Look", &holder);
    look.SetLocalPosition(lookLocal);
    auto& point = view.AddComponent<CameraFollowPoint>();
    point.SetBaseLookAt(&look);
    point.SetFieldOfView(fov);
    return point;
}

// The views every followable carries, each at a distinct place with a distinct field of view.
inline void AddViews(Followable& followable, float fovBase) {
    // The fields of view run from fovBase + 1 to fovBase + 7. Riders use base 40 and the centre
    // line base 80, giving 41 to 47 and 81 to 87, so a reached angle tells which view of which
    // owner the camera went to.
    Engine::SceneObject& o = followable.Object();
    followable.SetMain(&AddView(o, "Main", {0, 3, -6}, {0, 1, 4}, fovBase + 1));
    followable.SetBattle(&AddView(o, "Battle", {3, 4, -8}, {0, 1, 6}, fovBase + 2));
    followable.SetEndBoss(&AddView(o, "EndBoss", {0, 5, 6}, {0, 1, 12}, fovBase + 3));
    followable.SetStart(&AddView(o, "Start", {5, 2, 5}, {0, 1, 0}, fovBase + 4));
    followable.SetTap(&AddView(o, "Tap", {0, 9, 0}, {0, 0, 3}, fovBase + 5));
    followable.SetEnemyTap(&AddView(o, "EnemyTap", {-5, 2, 1}, {0, 1, 1}, fovBase + 6));
    followable.SetShop(&AddView(o, "Shop", {0, 1, 3}, {0, 1, 0}, fovBase + 7));
}

// A rider as its template builds it.
inline void BuildRider(Engine::SceneObject& root) {
    Engine::Scene& scene = root.GetScene();
    root.AddComponent<Switchable>();
    root.AddComponent<Character>();
    auto& walker = root.AddComponent<Engine::PathWalker>();
    walker.SetRotationSmoothTime(0.0f);
    auto& animator = root.AddComponent<Engine::Animator>();
    auto& mover = root.AddComponent<Mover>();
    // The pivot stays at the rider's origin, while the look-at point sits one unit above it.
    Engine::SceneObject& pivot = scene.CreateObject("Pivot", &root);
    Engine::SceneObject& lookAt = scene.CreateObject("RotateLookAt", &root);
    lookAt.SetLocalPosition({0, 1, 0});
    mover.SetWalker(&walker);
    mover.SetAnimator(&animator);
    mover.SetRotateAround(&pivot);
    mover.SetRotateLookAt(&lookAt);
    auto& followable = root.AddComponent<Followable>();
    // The mover is wired to its parts before the followable receives it, and the views are added
    // last as children of the rider, so they travel and turn with it.
    followable.SetMover(&mover);
    AddViews(followable, 40.0f);
}

// Calls the mover each tick the way the rider's states do: riding is Straight then Side(false);
// fighting is Side(true) alone.
class RideTicks : public Engine::Component {
public:
    // The defaults are those of riding. A test of fighting clears straight and sets animate.
    bool straight = true;
    bool side = true;
    bool animate = false;
    void OnUpdate() override {
        // Looked up on the component's own object, which must therefore carry a Mover.
        Mover* mover = Object().GetComponent<Mover>();
        if (straight) mover->Straight();
        if (side) mover->Side(animate);
    }
};

// Plain pointers to the parts of one rider, gathered for convenience. They own nothing and are
// good only as long as the rider's object exists.
struct Rider {
    Engine::SceneObject* object = nullptr;
    Switchable* switchable = nullptr;
    Character* character = nullptr;
    Mover* mover = nullptr;
    Engine::PathWalker* walker = nullptr;
    Engine::Animator* animator = nullptr;
    Followable* followable = nullptr;

    // The values fill the struct by position, so their order must match the order of the fields
    // above. A field inserted in the middle needs its value at the same place here.
    static Rider Of(Switchable& switchable) {
        Engine::SceneObject& o = switchable.Object();
        return {&o,
                &switchable,
                o.GetComponent<Character>(),
                o.GetComponent<Mover>(),
                o.GetComponent<Engine::PathWalker>(),
                o.GetComponent<Engine::Animator>(),
                o.GetComponent<Followable>()};
    }
    int Pose() const { return animator->GetInteger(Mover::POSE); }
};

class CourseFixture : public ::testing::Test {
protected:
    Engine::Scene scene;
    Engine::MemorySettings settings;
    // Shared ownership, since the roster is handed the same template that PlaceRider gives to the
    // pool.
    std::shared_ptr<Engine::Template> riderTemplate = std::make_shared<Engine::Template>("Rider", BuildRider);

    Engine::PathSpline* path = nullptr;
    TouchInput* touch = nullptr;
    DefaultCamera* camera = nullptr;
    Engine::Camera* lens = nullptr;
    PlayerFollower* follower = nullptr;
    Characters* roster = nullptr;
    MainPhase* mainPhase = nullptr;
    Rider rider;

    CourseFixture() { scene.SetSettings(&settings); }

    // The scene's fixed parts. A straight path of length 40 along +Z, so the rider's left is -X.
    void BuildCourse() {
        Engine::SceneObject& pathObject = scene.CreateObject("Path");
        path = &pathObject.AddComponent<Engine::PathSpline>();
        const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}};
        path->SetPoints(points);

        touch = &scene.CreateObject("TouchInput").AddComponent<TouchInput>();

        Engine::SceneObject& rig = scene.CreateObject("GameCamera");
        // The rig starts away from the views, so a test can tell gliding to a view from having
        // been there all along.
        rig.SetPosition({0, 20, -30});
        camera = &rig.AddComponent<DefaultCamera>();
        // The lens is a child of the rig: the camera component moves the rig, while the field of
        // view is set on the lens. A local movement of the lens can thus be added without
        // disturbing the follow.
        Engine::SceneObject& lensObject = scene.CreateObject("Lens", &rig);
        lens = &lensObject.AddComponent<Engine::Camera>();
        // 60 lies between the two ranges of view angles, so it matches no view and shows that the
        // lens was left alone.
        lens->SetFieldOfView(60.0f);
        camera->SetCamera(lens);
        mainPhase = &scene.CreateObject("MainPhase").AddComponent<MainPhase>();
        camera->SetMainPhase(mainPhase);

        Engine::SceneObject& followerObject = scene.CreateObject("PlayerFollower");
        follower = &followerObject.AddComponent<PlayerFollower>();
        // The followable sits on the follower's own object, so its views move along with the
        // follower and not with the rider's steering.
        auto& centre = followerObject.AddComponent<Followable>();
        AddViews(centre, 80.0f);
        follower->SetFollowable(&centre);
        scene.CreateObject("Followables").AddComponent<FollowableManager>().PlayerFollowable = follower;

        roster = &scene.CreateObject("Characters").AddComponent<Characters>();
        roster->SetCamera(camera);
        roster->SetSpecialTemplate(riderTemplate);
    }

    // A rider from the pool, set as the current one and given the path, as the level builder does.
    Rider PlaceRider(float min = -2.0f, float max = 2.0f, bool resetCamera = true) {
        Switchable* copy = ObjectPools::Of(scene).Take<Switchable>(*riderTemplate);
        // Becoming current comes before receiving the path. The camera answers the initialisation
        // of the rider it has been given, and resetCamera decides whether it then jumps to that
        // rider's start view.
        roster->Set(*copy, glm::vec3(0.0f), false, resetCamera);
        copy->Initialize(path, min, max);
        return Rider::Of(*copy);
    }

    void Start() {
        BuildCourse();
        // The rider is placed only after the scene has started, so it joins a running scene. With
        // the default resetCamera the camera is in the Start state afterwards.
        scene.Start();
        rider = PlaceRider();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kStep);
    }

    Engine::Input& Input() { return scene.GetInput(); }
};

} // namespace MovementTesting
