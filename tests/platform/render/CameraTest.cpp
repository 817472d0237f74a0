/*
 * Moves and turns the parent of the object holding a camera, and checks that projection and ray
 * casting follow without a scene step in between.
 */
#include "platform/render/Camera.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

TEST(Camera, ViewTakesTheObjectsCurrentWorldPose) {
    Engine::Scene scene;
    Engine::SceneObject& rig = scene.CreateObject("Rig");
    Engine::SceneObject& lens = scene.CreateObject("Lens", &rig);
    auto& camera = lens.AddComponent<Engine::Camera>();
    camera.SetScreenSize(100, 200);
    rig.SetPosition({0, 0, -10});
    lens.SetLocalPosition({1, 0, 0});

    // The lens stands at (1, 0, -10), so this point is 10 units straight ahead and lands
    // mid-screen.
    const glm::vec3 centre = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(centre.x, 50.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

    rig.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const Engine::Ray ray = camera.ScreenPointToRay({50, 100});
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
}
