/*
 * Checks where UI rectangles end up, from a single rectangle in a given parent to whole canvases
 * on several screens. The first test calls the placement directly; the others build elements under
 * the fixture's canvas, run a layout pass and read the results. Layout works in canvas units with
 * y pointing up, and the canvas converts them to pixels. After changing a field, a test runs
 * Layout again before it reads rectangles.
 */
#include "UiFixture.h"

#include "platform/ui/LayoutGroup.h"

#include <gtest/gtest.h>

using Engine::RectTransform;
using Engine::UiRect;

namespace {

// Anchors are fractions of the parent, position offsets the pivot from its place between the
// anchors, and size is added to the span between them, so a negative size means insets.
struct PlaceCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect parent;
    UiRect expected;
};

} // namespace

TEST(UiLayout, AnchorsAndPivotsPlaceTheRectangle) {
    const UiRect parent{{0, 0}, {1000, 2000}};
    // In the second case the anchor is at y 2000 and the offset of -30 puts the top at 1970.
    // Stretching with size -40 gives 1000 - 40 = 960, from 20 to 980. In the last case 1000 - 1200
    // is negative, so the width becomes 0 at the pivot, 0.25 * 1000 = 250.
    const PlaceCase cases[] = {
        {"centre, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         parent,
         {{400, 950}, {600, 1050}}},
        {"top-left pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         parent,
         {{20, 1870}, {220, 1970}}},
        {"bottom-right pivot centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-100, 50},
         {200, 100},
         parent,
         {{800, 0}, {1000, 100}}},
        {"stretch with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         parent,
         {{20, 30}, {980, 1970}}},
        {"stretch width, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 120},
         parent,
         {{0, 1870}, {1000, 1990}}},
        {"pivot moves the offset's meaning",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {100, 100},
         parent,
         {{510, 1010}, {610, 1110}}},
        {"parent of no size",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {{5, 5}, {5, 5}},
         {{5, 5}, {5, 5}}},
        {"shrunk below nothing collapses on the pivot",
         {0, 0},
         {1, 1},
         {0.25f, 0.5f},
         {0, 0},
         {-1200, 0},
         parent,
         {{250, 0}, {250, 2000}}},
    };
    for (const PlaceCase& c : cases) {
        // This rectangle belongs to no object or scene: Place works from its fields and the parent
        // rectangle alone.
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.size = c.size;
        const UiRect got = rect.Place(c.parent);
        EXPECT_TRUE(got.NearlyEquals(c.expected, 0.01f))
            << c.name << ": got (" << got.min.x << ", " << got.min.y << ")-(" << got.max.x << ", "
            << got.max.y << ")";
    }
}

TEST(UiLayout, CanvasScalesFromTheReferenceAndKeepsTheSafeArea) {
    struct Screen {
        glm::vec2 pixels;
        glm::vec4 insets; // left, bottom, right, top in pixels
        float scale;
        glm::vec2 canvas;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1536 x 2048 that is 1.067
    // rather than 1.422, giving a canvas of 1440 by 1920.
    const Screen screens[] = {
        {{1080, 1920}, {0, 0, 0, 0}, 1.0f, {1080, 1920}},
        {{1080, 2400}, {0, 60, 0, 120}, 1.0f, {1080, 2400}},
        {{1536, 2048}, {0, 0, 0, 0}, 2048.0f / 1920.0f, {1440, 1920}},
        {{540, 960}, {10, 0, 10, 40}, 0.5f, {1080, 1920}},
    };
    for (const Screen& s : screens) {
        UiFixture ui(s.pixels, s.insets);
        RectTransform& safe = ui.Add("SafeArea");
        safe.fitSafeArea = true;
        RectTransform& corner = ui.Add("TopRight", &safe.Object());
        corner.SetAnchors({1, 1}, {1, 1});
        corner.pivot = {1, 1};
        corner.size = {100, 50};
        ui.Start();
        EXPECT_NEAR(ui.canvas->Scale(), s.scale, 1e-4f);
        EXPECT_NEAR(ui.canvas->CanvasSize().x, s.canvas.x, 0.01f);
        EXPECT_NEAR(ui.canvas->CanvasSize().y, s.canvas.y, 0.01f);
        // The anchored corner touches the safe edges, in pixels as the player sees it.
        const glm::vec2 cornerPx = ui.canvas->CanvasToScreen(corner.Rect().max);
        // Insets are pixels whatever the scale: the last screen puts the corner at 540 - 10 = 530
        // and 960 - 40 = 920.
        EXPECT_NEAR(cornerPx.x, s.pixels.x - s.insets.z, 0.05f);
        EXPECT_NEAR(cornerPx.y, s.pixels.y - s.insets.w, 0.05f);
        const glm::vec2 safeMin = ui.canvas->CanvasToScreen(safe.Rect().min);
        EXPECT_NEAR(safeMin.x, s.insets.x, 0.05f);
        EXPECT_NEAR(safeMin.y, s.insets.y, 0.05f);
    }
}

TEST(UiLayout, ScaleAndRotationMoveTheDrawingNotTheLayout) {
    UiFixture ui;
    RectTransform& panel = ui.Add("Panel");
    panel.size = {400, 200};
    RectTransform& child = ui.Add("Child", &panel.Object());
    child.SetAnchors({0, 0}, {0, 0});
    child.pivot = {0, 0};
    child.size = {100, 100};
    ui.Start();
    const UiRect before = child.Rect();
    panel.Object().SetLocalScale({0.5f, 0.5f, 1.0f});
    panel.rotation = 90.0f;
    ui.canvas->Layout();
    EXPECT_TRUE(child.Rect().NearlyEquals(before));
    // Drawn, the child's corner turns a quarter round the panel's centre and halves its distance.
    const glm::vec2 centre = panel.Rect().Center();
    const glm::vec2 drawn = child.Visual().Apply(child.Rect().min);
    // A quarter turn takes (x, y) to (-y, x), so a corner at (-200, -100) from the centre is drawn
    // at (50, -100) once halved.
    const glm::vec2 offset = before.min - centre;
    EXPECT_NEAR(drawn.x, centre.x - offset.y * 0.5f, 0.01f);
    EXPECT_NEAR(drawn.y, centre.y + offset.x * 0.5f, 0.01f);
}

TEST(UiLayout, LayoutGroupsPlaceChildrenAndLeaveTheirScale) {
    UiFixture ui;
    RectTransform& row = ui.Add("Row");
    row.size = {1000, 100};
    Engine::LayoutGroup& group = row.Object().AddComponent<Engine::LayoutGroup>();
    group.kind = Engine::LayoutGroup::Kind::Horizontal;
    group.padding = {10, 0, 10, 0};
    group.spacing = {20, 0};
    group.fill = true;
    RectTransform* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = &ui.Add("Item" + std::to_string(i), &row.Object());
        items[i]->size = {100, 40};
    }
    // The enlarged item must still count as 100 wide, not 130, and the inactive child added next
    // must take no place in the row; either would shift the expected positions.
    items[1]->Object().SetLocalScale({1.3f, 1.3f, 1.0f});
    ui.Add("Hidden", &row.Object()).Object().SetActive(false);
    ui.Start();
    // Centred: 3 x 100 + 2 x 20 = 340 of 980 inside the padding.
    const float left = row.Rect().min.x + 10 + (980 - 340) * 0.5f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(items[i]->Rect().min.x, left + i * 120.0f, 0.01f) << i;
        EXPECT_NEAR(items[i]->Rect().Size().y, 100.0f, 0.01f) << "fills across";
    }
    EXPECT_EQ(items[1]->Object().LocalScale().x, 1.3f);

    // The row has 980 - 340 = 640 units spare. With expand on, the children reach the right
    // padding edge instead of staying centred.
    group.expand = true;
    items[2]->flexible = {1, 0};
    ui.canvas->Layout();
    EXPECT_NEAR(items[2]->Rect().max.x, row.Rect().max.x - 10, 0.01f)
        << "the flexible child takes the spare room";

    group.kind = Engine::LayoutGroup::Kind::Grid;
    group.cell = {200, 30};
    group.columns = 2;
    // The cells pack from the top left. With two columns the third item returns to the first
    // column, and the vertical spacing of 0 makes its top meet the first item's bottom.
    group.alignment = {0, 1};
    ui.canvas->Layout();
    EXPECT_NEAR(items[2]->Rect().min.x, row.Rect().min.x + 10, 0.01f) << "third cell starts the second row";
    EXPECT_NEAR(items[2]->Rect().max.y, items[0]->Rect().min.y, 0.01f);
}
