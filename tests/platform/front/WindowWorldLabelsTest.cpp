// World labels through an ImGui draw list (ImGuiWorldLabels), checked on the vertices it records:
// no window or GL context is needed for that.
#include "platform/front/window/ImGuiWorldLabels.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/WorldLabel.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <imgui.h>

namespace {
using namespace Engine;

constexpr int kLabelsWidth = 540;
constexpr int kLabelsHeight = 960;

class WindowWorldLabels : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(static_cast<float>(kLabelsWidth), static_cast<float>(kLabelsHeight));
        io.DeltaTime = 1.0f / 60.0f;
        font = io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();

        scene.SetSettings(&settings);
        eye.SetPosition({0.0f, 0.0f, -10.0f}); // looking along +Z
        view.SetScreenSize(kLabelsWidth, kLabelsHeight);
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // The box of the draw list's vertices in `color`, in ImGui points.
    static bool BoxOf(const ImDrawList& draw, ImU32 color, ImVec2& min, ImVec2& max) {
        min = ImVec2(1e9f, 1e9f);
        max = ImVec2(-1e9f, -1e9f);
        bool any = false;
        for (const ImDrawVert& v : draw.VtxBuffer) {
            if (v.col != color) continue;
            min = ImVec2(std::min(min.x, v.pos.x), std::min(min.y, v.pos.y));
            max = ImVec2(std::max(max.x, v.pos.x), std::max(max.y, v.pos.y));
            any = true;
        }
        return any;
    }

    Scene scene;
    MemorySettings settings;
    SceneObject& eye = scene.CreateObject("Eye");
    ScreenCamera view;
    SceneDrawList list;
    ImFont* font = nullptr;
};

TEST_F(WindowWorldLabels, ATextIsCentredOnItsPointAtItsSizeOverADarkerOutline) {
    // A label up and to the right of the screen's centre, drawn at 40 pixels.
    SceneObject& sign = scene.CreateObject("Sign");
    sign.SetPosition({2.0f, 3.0f, 10.0f});
    sign.AddComponent<WorldLabel>("GO", glm::vec4(1.0f, 1.0f, 0.0f, 1.0f), 80.0f).referenceDistance = 10.0f;
    scene.Start();
    view.SetPosition(eye.Position());
    list.Build(scene, view);
    ASSERT_EQ(list.Labels().size(), 1u);
    const LabelDraw& label = list.Labels()[0];
    ASSERT_NEAR(label.size, 40.0f, 1e-3f);

    struct Case {
        glm::vec2 pixelsPerPoint;
    };
    for (const Case& c : {Case{{1.0f, 1.0f}}, Case{{2.0f, 2.0f}}}) {
        ImDrawList& draw = *ImGui::GetBackgroundDrawList();
        draw._ResetForNewFrame();
        draw.PushClipRectFullScreen();
        draw.PushTextureID(ImGui::GetIO().Fonts->TexID);
        ImGuiWorldLabels::Draw(list, draw, font, nullptr, static_cast<float>(kLabelsHeight),
                               c.pixelsPerPoint);

        ImVec2 min, max;
        ASSERT_TRUE(BoxOf(draw, IM_COL32(255, 255, 0, 255), min, max)) << "the text in its colour";
        const float scale = c.pixelsPerPoint.x;
        const ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
        // ImGui points from the top-left: x / scale, (height - y) / scale.
        EXPECT_NEAR(centre.x, label.screen.x / scale, 3.0f) << scale;
        EXPECT_NEAR(centre.y, (static_cast<float>(kLabelsHeight) - label.screen.y) / scale,
                    0.25f * 40.0f / scale)
            << "glyph boxes sit a little off the line's middle, never by a quarter of its height";
        EXPECT_LE(max.y - min.y, 40.0f / scale + 1.0f) << "no taller than its size";
        EXPECT_GE(max.y - min.y, 0.4f * 40.0f / scale) << "capitals fill most of the line";

        // The outline: dark, nearly opaque (the drop shadow is lighter), reaching past the text on
        // every side; the text itself comes last so nothing covers it.
        ImVec2 outlineMin(1e9f, 1e9f), outlineMax(-1e9f, -1e9f);
        for (const ImDrawVert& v : draw.VtxBuffer) {
            const ImVec4 rgba = ImGui::ColorConvertU32ToFloat4(v.col);
            if (!(rgba.x < 0.1f && rgba.y < 0.1f && rgba.z < 0.1f && rgba.w > 0.5f)) continue;
            outlineMin = ImVec2(std::min(outlineMin.x, v.pos.x), std::min(outlineMin.y, v.pos.y));
            outlineMax = ImVec2(std::max(outlineMax.x, v.pos.x), std::max(outlineMax.y, v.pos.y));
        }
        EXPECT_LT(outlineMin.x, min.x);
        EXPECT_LT(outlineMin.y, min.y);
        EXPECT_GT(outlineMax.x, max.x);
        EXPECT_GT(outlineMax.y, max.y);
        EXPECT_EQ(draw.VtxBuffer.back().col, IM_COL32(255, 255, 0, 255));
    }
}

} // namespace
