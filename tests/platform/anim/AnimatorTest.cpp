#include "platform/anim/Animator.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

TEST(Animator, ParametersByNameAndKind) {
    Engine::Scene scene;
    auto& animator = scene.CreateObject("Rider").AddComponent<Engine::Animator>();
    EXPECT_EQ(animator.GetInteger("pose"), 0) << "never set reads 0";
    animator.SetInteger("pose", 15);
    animator.SetInteger("pose", 202);
    animator.SetBool("shooting", true);
    EXPECT_EQ(animator.GetInteger("pose"), 202);
    EXPECT_TRUE(animator.GetBool("shooting"));
    EXPECT_FALSE(animator.GetBool("pose")) << "kinds are separate";

    animator.SetTrigger("jump");
    EXPECT_TRUE(animator.IsTriggerSet("jump"));
    EXPECT_TRUE(animator.ConsumeTrigger("jump"));
    EXPECT_FALSE(animator.ConsumeTrigger("jump"));
    animator.SetTrigger("jump");
    animator.ResetTrigger("jump");
    EXPECT_FALSE(animator.IsTriggerSet("jump"));
}
