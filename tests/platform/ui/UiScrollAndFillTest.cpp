/*
 * Checks paged scrolling by dragging across a four-page view, and image fills by measuring the
 * triangles they draw. PagedScene builds mask, view, content and pages, starts them, and records
 * each page change, so a test sees both where the view came to rest and how often it reported a
 * turn. The fill tests read the canvas's draw list directly: one compares areas, which say nothing
 * of where the fill lies, and the other checks the direction.
 */
#include "UiFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>
#include <numbers>

using Engine::RectTransform;

namespace {

struct PagedScene : UiFixture {
    Engine::ScrollView* view = nullptr;
    std::vector<int> pages;
    PagedScene() {
        RectTransform& viewport = Add("Pages");
        viewport.Stretch();
        viewport.Object().AddComponent<Engine::RectMask>();
        view = &viewport.Object().AddComponent<Engine::ScrollView>();
        view->paged = true;
        RectTransform& content = Add("Content", &viewport.Object());
        view->content = &content;
        // The pages get no size here; the view is expected to make each as wide as the viewport.
        for (int i = 0; i < 4; ++i)
            Add("Page" + std::to_string(i), &content.Object());
        // Added before Start, so a page event raised while starting would be recorded too and
        // upset the counts in the tests.
        view->OnPageChanged().Add([this](int p) { pages.push_back(p); });
        Start();
    }
    // A drag from x0 to x1 at the screen's middle over `frames` frames, then the release.
    void Drag(float x0, float x1, int frames) {
        // The moves are evenly spaced and the last one lands on x1, where the release happens as
        // well. From 700 to 550 in 3 frames gives 650, 600 and 550, so `frames` sets the speed of
        // the flick.
        Down({x0, 960});
        for (int i = 1; i <= frames; ++i)
            Move({x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), 960});
        Up({x1, 960});
    }
};

// The area a filled image covers, from its triangles.
float Area(const Engine::UiDrawList& list) {
    float area = 0.0f;
    const auto v = list.Vertices();
    const auto idx = list.Indices();
    // Written as i + 2 < size, so an empty list gives no pass and no unsigned wrap.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two sides; the absolute value makes the winding irrelevant. A
        // fill of 0.3 across 400 by 400 is two triangles of 0.5 * 400 * 120 = 24000, together
        // 48000. Overlapping triangles would count twice.
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

} // namespace

TEST(UiScrollView, PagesSnapToTheNearestAndAFlickTurnsOne) {
    struct Case {
        const char* name;
        float from, to;
        int frames;
        int page;
    };
    // Half a page is 540. The slow drags cover 600 and 200, one past it and one short of it. The
    // flick covers only 150 but at 50 a frame, so speed decides; the swipe covers 950 at about 237
    // a frame and must still stop at page 1.
    const Case cases[] = {
        {"a slow drag past half a page settles on the next", 900, 300, 60, 1},
        {"a slow short drag springs back", 900, 700, 60, 0},
        {"a quick flick turns one page", 700, 550, 3, 1},
        {"a long fast swipe still turns only one", 1000, 50, 4, 1},
        {"nothing before the first page", 100, 1000, 30, 0},
    };
    for (const Case& c : cases) {
        PagedScene s;
        s.Drag(c.from, c.to, c.frames);
        // Time for the view to settle before its offset is compared with a whole number of pages.
        s.Step(90);
        EXPECT_EQ(s.view->CurrentPage(), c.page) << c.name;
        EXPECT_NEAR(s.view->Offset().x, 1080.0f * c.page, 0.05f) << c.name;
        // A turn is reported once, and a drag that springs back reports nothing.
        EXPECT_EQ(s.pages.size(), c.page == 0 ? 0u : 1u) << c.name;
    }
}

TEST(UiScrollView, GoToPageAndPagesAreViewportSized) {
    PagedScene s;
    s.view->GoToPage(3, true);
    s.canvas->Layout();
    // A jump over pages 1 and 2 reports only where it ends.
    EXPECT_EQ(s.pages, std::vector<int>{3});
    const RectTransform* page3 = Engine::RectOf(*s.canvas->Object().Find("Pages/Content/Page3"));
    // Page 3 starts 3 * 1080 = 3240 along the content, so a left edge at 0 means the content has
    // moved by just that much, with no Step in between.
    EXPECT_NEAR(page3->Rect().min.x, 0.0f, 0.01f) << "page 3 is on screen";
    EXPECT_NEAR(page3->Rect().Size().x, 1080.0f, 0.01f);
    s.view->GoToPage(9);
    EXPECT_EQ(s.view->CurrentPage(), 3) << "clamped to the last page";
    // A tap on a page does not scroll.
    s.Down({540, 960});
    // Five units of movement between press and release must still count as a tap.
    s.Up({545, 960});
    s.Step(30);
    EXPECT_EQ(s.view->CurrentPage(), 3);
}

TEST(UiImage, FillMethodsCoverTheirShareOfTheRectangle) {
    struct Case {
        Engine::Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {Engine::Image::FillMethod::Horizontal, 0, true, 0.3f},
        {Engine::Image::FillMethod::Horizontal, 1, true, 0.75f},
        {Engine::Image::FillMethod::Vertical, 0, true, 0.5f},
        {Engine::Image::FillMethod::Vertical, 1, true, 0.1f},
        {Engine::Image::FillMethod::Radial360, 0, true, 0.125f},
        // Along the axes and diagonals a share of the turn is that share of a square's area.
        {Engine::Image::FillMethod::Radial360, 2, false, 0.375f},
        {Engine::Image::FillMethod::Radial360, 3, true, 0.625f},
        {Engine::Image::FillMethod::Radial360, 1, false, 0.875f},
        {Engine::Image::FillMethod::Radial360, 1, true, 1.0f},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        RectTransform& bar = ui.Add("Bar");
        bar.size = {400, 400}; // square: a radial share of the turn is that share of the area
        Engine::Image& image = bar.Object().AddComponent<Engine::Image>(glm::vec4(1.0f));
        image.type = Engine::Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        ui.Start();
        Engine::UiDrawList list;
        ui.canvas->BuildDrawList(list);
        // The tolerance is 0.2% of the square, 320 out of 160000. An eighth of a turn is one
        // triangle of 200 * 200 / 2 = 20000, which is 0.125 of it.
        EXPECT_NEAR(Area(list), 400.0f * 400.0f * c.amount, 400.0f * 400.0f * 0.002f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(UiImage, RadialFillStartsAtItsOriginAndTurnsItsWay) {
    // An eighth clockwise from the top covers the top right of the centre, not the top left.
    UiFixture ui;
    RectTransform& dial = ui.Add("Dial");
    dial.size = {400, 400};
    Engine::Image& image = dial.Object().AddComponent<Engine::Image>(glm::vec4(1.0f));
    image.type = Engine::Image::Type::Filled;
    image.fillMethod = Engine::Image::FillMethod::Radial360;
    image.fillOrigin = 2;
    image.SetFillAmount(0.125f);
    ui.Start();
    Engine::UiDrawList list;
    ui.canvas->BuildDrawList(list);
    // The fill should be the triangle (540, 960), (540, 1160), (740, 1160), whose corners average
    // about (607, 1093). Turning the other way would put the mean x below 540. The direction is
    // not set above, so the test also relies on clockwise being the default.
    glm::vec2 sum(0.0f);
    for (const Engine::UiVertex& v : list.Vertices())
        sum += v.position;
    const glm::vec2 mean = sum / static_cast<float>(list.Vertices().size());
    EXPECT_GT(mean.x, 540.0f);
    EXPECT_GT(mean.y, 960.0f);
}
