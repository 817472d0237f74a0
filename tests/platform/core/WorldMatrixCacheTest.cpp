/*
 * Checks that the world pose a SceneObject keeps stays equal to one computed afresh from its
 * ancestors. One scene holds a chain of three objects and a separate fourth, and a table of
 * changes is applied to them one after another. After each change the pose of all four is read and
 * compared with a recursive product of local poses. Reading every time fills the kept values, so
 * the next change has something stale to expose. The changes build on each other, so their order
 * is part of the test.
 */
#include "platform/core/Scene.h"

#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// What the world pose was before it was kept: the products up the parent chain, made afresh.
glm::mat4 ChainMatrix(const SceneObject& o) {
    // Groups the products from the root down, (top * mid) * leaf. Float products grouped otherwise
    // can differ in the last bits, which the bitwise comparison would report.
    return o.Parent() ? ChainMatrix(*o.Parent()) * o.LocalMatrix() : o.LocalMatrix();
}
glm::quat ChainRotation(const SceneObject& o) {
    // Normalizes after each product but returns a root's rotation untouched; normalizing at other
    // points could change the last bits.
    return o.Parent() ? glm::normalize(ChainRotation(*o.Parent()) * o.LocalRotation()) : o.LocalRotation();
}
bool SameBits(const glm::mat4& a, const glm::mat4& b) {
    // Stricter than ==: 0.0 and -0.0 count as different.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}
bool SameBits(const glm::quat& a, const glm::quat& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

struct Change {
    const char* name;
    std::function<void(SceneObject& top, SceneObject& mid, SceneObject& leaf, SceneObject& other)> apply;
};

// After each change (the world read in between, so a stale kept value would show), every object's
// kept world matrix and rotation are bit for bit the freshly made ones.
TEST(WorldMatrixCache, KeptPosesMatchTheParentChainAfterEveryChange) {
    Scene scene;
    SceneObject& top = scene.CreateObject("top");
    SceneObject& mid = scene.CreateObject("mid", &top);
    SceneObject& leaf = scene.CreateObject("leaf", &mid);
    SceneObject& other = scene.CreateObject("other");
    const Change changes[] = {
        {"top moves",
         [](auto& t, auto&, auto&, auto&) {
             t.SetLocalPosition({1.5f, -2.0f, 3.25f});
         }},
        {"top turns",
         [](auto& t, auto&, auto&, auto&) {
             t.SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))));
         }},
        {"mid scales",
         [](auto&, auto& m, auto&, auto&) {
             m.SetLocalScale({2.0f, 0.5f, 1.0f});
         }},
        {"leaf placed in the world",
         [](auto&, auto&, auto& l, auto&) {
             l.SetPosition({4.0f, 5.0f, 6.0f});
         }},
        {"mid turned in the world",
         [](auto&, auto& m, auto&, auto&) { m.SetRotation(glm::angleAxis(-1.1f, glm::vec3(0, 1, 0))); }},
        {"mid rotates about an axis",
         [](auto&, auto& m, auto&, auto&) {
             m.Rotate({0, 0, 1}, 33.0f);
         }},
        {"leaf looks at a point",
         [](auto&, auto&, auto& l, auto&) {
             l.LookAt({-3.0f, 1.0f, 9.0f});
         }},
        {"euler angles",
         [](auto&, auto& m, auto&, auto&) {
             m.SetEulerAngles({10.0f, 20.0f, 30.0f});
         }},
        {"other moves, then mid goes under it keeping its pose",
         [](auto&, auto& m, auto&, auto& o) {
             // Moving the new parent first gives it an offset that mid's local pose must make up
             // for.
             o.SetLocalPosition({-7.0f, 0.0f, 2.0f});
             m.SetParent(&o, true);
         }},
        {"mid back under top, keeping its local pose",
         [](auto& t, auto& m, auto&, auto&) { m.SetParent(&t, false); }},
        {"leaf to the root", [](auto&, auto&, auto& l, auto&) { l.SetParent(nullptr); }},
        {"leaf under other, then other moves",
         [](auto&, auto&, auto& l, auto& o) {
             l.SetParent(&o);
             o.SetLocalPosition({0.0f, 3.0f, 0.0f});
         }},
    };
    for (const Change& change : changes) {
        change.apply(top, mid, leaf, other);
        // Objects the change did not touch are read too, since a parent's change must reach its
        // children.
        for (const SceneObject* o : {&top, &mid, &leaf, &other}) {
            EXPECT_TRUE(SameBits(o->LocalToWorld(), ChainMatrix(*o))) << change.name << ": " << o->Name();
            EXPECT_TRUE(SameBits(o->Rotation(), ChainRotation(*o))) << change.name << ": " << o->Name();
        }
    }
}

} // namespace
