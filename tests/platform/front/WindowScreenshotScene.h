#pragma once
// The small scene the window screenshot test photographs: a checkered ground, a curving road, boxes
// and the other primitives in distinct colours, a particle fountain, a world label against the sky,
// a two-colour sky, and a camera in one of two poses.
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/MeshShape.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowCaster.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldLabel.h"
#include "platform/spline/PathSpline.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace ScreenshotScene {

inline constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
inline constexpr glm::vec3 kRedBoxAt{0.0f, 1.0f, 12.0f};
// A deep blue overhead and a warm horizon, far from every object's colour and from white.
inline constexpr glm::vec4 kSkyTop{0.1f, 0.2f, 0.8f, 1.0f};
inline constexpr glm::vec4 kSkyHorizon{0.95f, 0.75f, 0.55f, 1.0f};
// The ground's checker: light and dark green squares two world units wide.
inline constexpr glm::vec4 kGroundLight{0.55f, 0.85f, 0.45f, 1.0f};
inline constexpr glm::vec4 kGroundDark{0.2f, 0.45f, 0.15f, 1.0f};
// A white label standing over the road, seen against the sky from pose 0.
inline constexpr glm::vec3 kLabelAt{0.0f, 6.5f, 24.0f};

// A wall standing between the camera of pose 0 and the label.
inline constexpr glm::vec4 kBlockerColor{0.95f, 0.55f, 0.1f, 1.0f};
inline constexpr glm::vec3 kBlockerAt{0.0f, 5.8f, 14.0f};

struct Built {
    Engine::Ref<Engine::Camera> camera;
};

inline Engine::SceneObject& Solid(Engine::Scene& scene, const char* name, Engine::MeshKind kind,
                                  const glm::vec3& at, const glm::vec3& size, const glm::vec4& color) {
    Engine::SceneObject& object = scene.CreateObject(name);
    object.SetPosition(at);
    auto material = std::make_shared<Engine::Material>(name);
    material->Properties().SetColor("_BaseColor", color);
    object.AddComponent<Engine::Renderer>(material);
    object.AddComponent<Engine::MeshShape>(kind, size);
    return object;
}

// Pose 0 looks down the road from behind its start; pose 1 looks at the scene from high on the left.
inline Built Build(Engine::Scene& scene, int pose) {
    using Engine::MeshKind;
    Engine::RenderSettings& look = Engine::RenderSettings::Of(scene);
    look.skyTop = kSkyTop;
    look.skyHorizon = look.fogColor = kSkyHorizon;

    Engine::SceneObject& ground =
        Solid(scene, "Ground", MeshKind::Plane, {0.0f, 0.0f, 40.0f}, {60.0f, 1.0f, 120.0f}, glm::vec4(1.0f));
    Engine::TextureDesc checker;
    checker.pattern = Engine::TexturePattern::Checker;
    checker.first = kGroundLight;
    checker.second = kGroundDark;
    checker.cells = 2;
    checker.worldSize = 4.0f;
    ground.GetComponent<Engine::Renderer>()->SetPropertyBlock([&checker] {
        Engine::MaterialPropertyBlock block;
        block.SetTexture("_BaseMap", Engine::Texture::Make(checker));
        return block;
    }());

    Engine::SceneObject& sign = scene.CreateObject("Sign");
    sign.SetPosition(kLabelAt);
    sign.AddComponent<Engine::WorldLabel>("x5 WIN", glm::vec4(1.0f), 100.0f);
    Solid(scene, "RedBox", MeshKind::Box, kRedBoxAt, {2.0f, 2.0f, 2.0f}, kRed);
    Solid(scene, "BlueBox", MeshKind::Box, {-4.0f, 1.5f, 22.0f}, {2.0f, 3.0f, 2.0f},
          {0.15f, 0.3f, 0.9f, 1.0f});
    Engine::SceneObject& sphere = Solid(scene, "YellowSphere", MeshKind::Sphere, {4.0f, 1.5f, 18.0f},
                                        glm::vec3(3.0f), {0.95f, 0.85f, 0.1f, 1.0f});
    // Bands on a round body: the mapping follows each face's plane.
    Engine::TextureDesc bands;
    bands.pattern = Engine::TexturePattern::Stripes;
    bands.second = {0.5f, 0.5f, 0.5f, 1.0f};
    bands.cells = 2;
    bands.worldSize = 1.5f;
    sphere.GetComponent<Engine::Renderer>()->SetPropertyBlock([&bands] {
        Engine::MaterialPropertyBlock block;
        block.SetTexture("_BaseMap", Engine::Texture::Make(bands));
        return block;
    }());
    Solid(scene, "Capsule", MeshKind::Capsule, {-3.0f, 1.0f, 8.0f}, {1.0f, 2.0f, 1.0f},
          {0.8f, 0.3f, 0.8f, 1.0f});
    Solid(scene, "Cylinder", MeshKind::Cylinder, {3.0f, 1.0f, 30.0f}, {2.0f, 2.0f, 2.0f},
          {0.2f, 0.8f, 0.8f, 1.0f});
    // A renderer without a shape draws as a unit box.
    Engine::SceneObject& plain = scene.CreateObject("Plain");
    plain.SetPosition({1.5f, 0.5f, 6.0f});
    plain.AddComponent<Engine::Renderer>().SetPropertyBlock([] {
        Engine::MaterialPropertyBlock block;
        block.SetColor("_Color", {1.0f, 0.5f, 0.0f, 1.0f});
        return block;
    }());

    Engine::SceneObject& road = scene.CreateObject("Road");
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 15}, {5, 0, 35}, {-5, 0, 60}, {0, 0, 90}};
    road.AddComponent<Engine::PathSpline>().SetPoints(points);

    Engine::SceneObject& fountain = scene.CreateObject("Fountain");
    fountain.SetPosition({-2.0f, 0.5f, 16.0f});
    fountain.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f))); // +Z up
    Engine::ParticleSystemDesc desc;
    desc.rateOverTime = 60.0f;
    desc.startLifetimeMin = desc.startLifetimeMax = 2.0f;
    desc.startSpeedMin = 3.0f;
    desc.startSpeedMax = 5.0f;
    desc.startSizeMin = desc.startSizeMax = 0.4f;
    desc.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    desc.gravityModifier = 0.3f;
    desc.randomSeed = 7;
    fountain.AddComponent<Engine::ParticleSystem>(desc);

    Engine::SceneObject& eye = scene.CreateObject("Camera");
    if (pose == 0) {
        eye.SetPosition({0.0f, 5.0f, -8.0f});
        eye.LookAt({0.0f, 1.0f, 14.0f});
    } else {
        eye.SetPosition({-30.0f, 25.0f, 10.0f});
        eye.LookAt({0.0f, 0.0f, 20.0f});
    }
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(60.0f);
    return {Engine::Ref<Engine::Camera>(&camera)};
}

// An unseen caster half a unit over the road, so the whole of its soft shadow shows.
inline constexpr glm::vec3 kCasterAt{0.0f, 0.5f, 5.0f};
inline void Caster(Engine::Scene& scene) {
    Engine::SceneObject& caster = scene.CreateObject("Caster");
    caster.SetPosition(kCasterAt);
    caster.AddComponent<Engine::ShadowCaster>(1.5f, 1.5f);
}

inline void Blocker(Engine::Scene& scene) {
    Solid(scene, "Blocker", Engine::MeshKind::Box, kBlockerAt, {8.0f, 3.0f, 0.5f}, kBlockerColor);
}

} // namespace ScreenshotScene
