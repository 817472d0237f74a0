/*
 * Places one prop per table row around a straight path, clears the course and checks which props
 * went. The props are registered with their radius before the scene starts, and a single Clear
 * call then decides on them together. A cleared prop is inactive at once but is freed by the next
 * scene step, so the prop pointers are read between the two. A second Clear for the same path
 * finds nothing left to remove.
 */
#include "level/SceneryClearance.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/spline/BezierPath.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace {

// A path 100 units long, north along z from the origin.
Engine::BezierPath NorthPath() {
    const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    return Engine::BezierPath::FromPoints(points);
}

} // namespace

TEST(SceneryClearance, PropsReachingIntoTheCourseOrItsRunOutAndRunInOrLostInTheFogGoTheRestStay) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float radius;
        float scale;
        bool kept;
    };
    // The footprint's edge decides, not its centre: with radius 1 a prop at x 12.5 reaches in to
    // 11.5 and goes, while one at 13.5 reaches 12.5 and stays. The radius grows with the prop's
    // scale, so the copy at x 18 has 2 * 4 = 8 and reaches in to 10.
    const Case cases[] = {
        {"well beside the path", {20, 0, 50}, 1.0f, 1.0f, true},
        {"its footprint reaches in", {12.5f, 0, 50}, 1.0f, 1.0f, false},
        {"just clear", {13.5f, 0, 50}, 1.0f, 1.0f, true},
        {"a large copy of a small prop", {18, 0, 50}, 2.0f, 4.0f, false},
        {"ahead where the boss and the landing strip stand", {0, 0, 180}, 0.0f, 1.0f, false},
        {"ahead past the run-out's end", {0, 0, 270}, 0.0f, 1.0f, true},
        {"in the camera's place behind the start", {0, 0, -20}, 0.0f, 1.0f, false},
        {"far behind the start", {0, 0, -50}, 0.0f, 1.0f, true},
        {"far below a path in the sky", {0, -30, 50}, 1.0f, 1.0f, true},
        {"short of the fog's end", {95, 0, 50}, 1.0f, 1.0f, true},
        {"its edge just inside the fog's end", {100.5f, 0, 50}, 1.0f, 1.0f, true},
        {"wholly beyond the fog's end", {130, 0, 50}, 1.0f, 1.0f, false},
    };
    Engine::Scene scene;
    SceneryClearance& clearance = scene.CreateObject("Background").AddComponent<SceneryClearance>();
    clearance.farthest = 100.0f;
    std::vector<Engine::SceneObject*> props;
    for (const Case& k : cases) {
        Engine::SceneObject& prop = scene.CreateObject(k.what, &clearance.Object());
        prop.SetLocalPosition(k.at);
        prop.SetLocalScale(glm::vec3(k.scale));
        clearance.Add(prop, k.radius);
        props.push_back(&prop);
    }
    scene.Start();

    // Five of the twelve rows go, so Clear has to return 5 and leave 7.
    int expectedGone = 0;
    for (const Case& k : cases)
        expectedGone += k.kept ? 0 : 1;
    EXPECT_EQ(clearance.Clear(NorthPath()), expectedGone);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(props[i]->ActiveSelf(), cases[i].kept) << "hidden at once";
        EXPECT_EQ(props[i]->IsDestroyPending(), !cases[i].kept);
    }
    EXPECT_EQ(clearance.Remaining(), static_cast<int>(std::size(cases)) - expectedGone);

    // Cleared again for the same path, nothing more goes; the removed props are freed.
    scene.Step(1.0f / 60);
    EXPECT_EQ(clearance.Clear(NorthPath()), 0);
    EXPECT_EQ(clearance.Remaining(), static_cast<int>(std::size(cases)) - expectedGone);
}
