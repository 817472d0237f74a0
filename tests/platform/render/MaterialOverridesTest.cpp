/*
 * Checks how a renderer resolves a shader property: first its own property block, then the shared
 * material, then the fallback given to the call. Two renderers share one material, so an override
 * on one can be seen not to reach the other. Properties are addressed by name or by the integer id
 * the name maps to, and both forms have to agree.
 */
#include "platform/render/MaterialOverrides.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
using namespace Engine;

TEST(MaterialOverrides, PropertyIdsAreStablePerName) {
    const int base = ShaderProperty::ToId("_BaseColor");
    const int emission = ShaderProperty::ToId("_EmissionColor");
    EXPECT_NE(base, emission);
    EXPECT_EQ(ShaderProperty::ToId("_BaseColor"), base);
    EXPECT_EQ(ShaderProperty::Name(emission), "_EmissionColor");
    // An id that no name maps to, such as -1, yields an empty name instead of failing.
    EXPECT_EQ(ShaderProperty::Name(-1), "");
}

TEST(MaterialOverrides, AnOverrideWinsForItsRendererOnly) {
    Scene scene;
    const int color = ShaderProperty::ToId("_Color");
    const int emission = ShaderProperty::ToId("_EmissionColor");
    const int gloss = ShaderProperty::ToId("_Glossiness");
    auto shared = std::make_shared<Material>("Segment");
    shared->Properties().SetColor(color, {0.2f, 0.4f, 0.6f, 1.0f});
    shared->Properties().SetFloat(gloss, 0.5f);
    auto& first = scene.CreateObject("A").AddComponent<Renderer>(shared);
    auto& second = scene.CreateObject("B").AddComponent<Renderer>(shared);

    MaterialPropertyBlock block;
    block.SetColor("_Color", {1, 0, 0, 1});
    // Components of 10 have to come back unclamped, so colours brighter than 1 pass through.
    block.SetColor(emission, {10, 10, 10, 1});
    first.SetPropertyBlock(block);
    EXPECT_TRUE(first.HasPropertyBlock());
    EXPECT_EQ(first.GetColor(color), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(first.GetColor("_EmissionColor"), glm::vec4(10, 10, 10, 1));
    EXPECT_FLOAT_EQ(first.GetFloat(gloss), 0.5f) << "what the override lacks comes from the material";
    EXPECT_EQ(second.GetColor(color), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f))
        << "the shared material is untouched";
    EXPECT_EQ(second.GetColor(emission, glm::vec4(0.0f)), glm::vec4(0.0f)) << "neither has it: the fallback";

    block.SetColor(color, {0, 1, 0, 1});
    EXPECT_EQ(first.GetColor(color), glm::vec4(1, 0, 0, 1)) << "assigned by copy";
    first.SetPropertyBlock(block);
    EXPECT_EQ(first.GetColor(color), glm::vec4(0, 1, 0, 1));
    MaterialPropertyBlock readBack;
    first.GetPropertyBlock(readBack);
    // The block saw three colour writes, but two of them were to _Color, which leaves two entries.
    EXPECT_EQ(readBack.Count(), 2u) << "a property set again is updated, not added";

    // The id now holds a float, so removing it below leaves emission as the one property.
    readBack.SetFloat(color, 3.0f);
    EXPECT_FALSE(readBack.HasColor(color)) << "setting the other kind replaces it";
    EXPECT_FLOAT_EQ(readBack.GetFloat(color), 3.0f);
    readBack.Remove(color);
    EXPECT_EQ(readBack.Count(), 1u);

    first.ClearPropertyBlock();
    EXPECT_FALSE(first.HasPropertyBlock());
    EXPECT_EQ(first.GetColor(color), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    first.SetPropertyBlock(block);
    first.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(first.HasPropertyBlock()) << "an empty block clears";

    // With neither block nor material, a colour read without a fallback gives white, and the float
    // read gives the 2 passed in.
    auto& bare = scene.CreateObject("C").AddComponent<Renderer>();
    EXPECT_EQ(bare.SharedMaterial(), nullptr);
    EXPECT_EQ(bare.GetColor(color), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(bare.GetFloat(gloss, 2.0f), 2.0f);
}

} // namespace
