// The interface canvas's frame work on a screen of about 300 elements: layout, a hit test and the
// draw list (what the window replays), as one frame does them.
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/VectorSprite.h"
#include "ui/UI_Button.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

// A five-cornered gem with a gradient fill and an outline. One is made per screen and shared by
// its 90 icons.
std::shared_ptr<const Engine::VectorSprite> BenchGem() {
    auto sprite = std::make_shared<Engine::VectorSprite>();
    Engine::SpriteShape shape;
    shape.kind = Engine::SpriteShape::Kind::Polygon;
    shape.path = {{50, 6}, {94, 60}, {78, 86}, {22, 86}, {6, 60}};
    shape.fill = {0.15f, 0.78f, 1.0f, 1.0f};
    shape.gradientTo = glm::vec4(0.7f, 0.95f, 1.0f, 1.0f);
    shape.outline = {0.04f, 0.35f, 0.6f, 1.0f};
    shape.outlineWidth = 5.0f;
    sprite->shapes.push_back(shape);
    sprite->Mesh();
    return sprite;
}

// A grid of cards (a rounded panel, an icon and a count each) in rows, under a title: 301 elements.
Engine::UiCanvas& BuildBenchScreen(Engine::Scene& scene) {
    // The scene owns this object and all that is added under it, so the canvas returned at the end
    // is good only while the scene lives.
    Engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Engine::RectTransform>();
    Engine::UiCanvas& canvas = root.AddComponent<Engine::UiCanvas>();
    Engine::RectTransform& column = Engine::AddElement(root, "Column");
    column.Stretch({20, 20}, {20, 200});
    Engine::LayoutGroup& rows = column.Object().AddComponent<Engine::LayoutGroup>();
    rows.kind = Engine::LayoutGroup::Kind::Vertical;
    rows.spacing = {0, 12};
    const auto gem = BenchGem();
    for (int r = 0; r < 10; ++r) {
        Engine::RectTransform& row = Engine::AddElement(column.Object(), "Row" + std::to_string(r));
        // Nine cards of 108 and eight gaps of 8 take 1036, so a row of 1040 holds them without
        // overflow.
        row.size = {1040, 150};
        Engine::LayoutGroup& items = row.Object().AddComponent<Engine::LayoutGroup>();
        items.spacing = {8, 0};
        for (int i = 0; i < 9; ++i) {
            // Numbered through the whole grid, so no two cards share a name: row 2, place 3 is
            // Card21, and the last is Card89.
            Engine::RectTransform& card =
                Engine::AddElement(row.Object(), "Card" + std::to_string(r * 9 + i));
            card.size = {108, 150};
            Engine::Image& panel =
                card.Object().AddComponent<Engine::Image>(glm::vec4(0.1f, 0.16f, 0.27f, 0.9f));
            panel.SetCornerRadius(20.0f);
            card.Object().AddComponent<Morvane::UI_Button>();
            Engine::RectTransform& icon = Engine::AddElement(card.Object(), "Icon");
            icon.size = {80, 80};
            icon.anchoredPosition = {0, 20};
            icon.Object().AddComponent<Engine::Image>().SetSprite(gem);
            Engine::RectTransform& count = Engine::AddElement(card.Object(), "Count");
            count.size = {100, 40};
            count.anchoredPosition = {0, -50};
            Engine::Label& label = count.Object().AddComponent<Engine::Label>();
            label.fontSize = 32.0f;
            // A different number on each card, from 0 to 908 (row 9, place 8), so the labels do
            // not all repeat one text.
            label.SetText(std::to_string(r * 100 + i));
        }
    }
    // A child of the root beside the column, so the column's layout group does not place it and
    // its own anchors do.
    Engine::RectTransform& title = Engine::AddElement(root, "Title");
    title.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    title.anchoredPosition = {0, -100};
    title.size = {900, 120};
    Engine::Label& text = title.Object().AddComponent<Engine::Label>();
    text.font = Engine::UiFonts::Display;
    text.fontSize = 90.0f;
    text.outlineColor = {0, 0, 0, 1};
    text.outlineWidth = 4.0f;
    text.SetText("Collection");
    return canvas;
}

// Times a frame in which nothing on the screen changes: each round repeats the layout, hit test
// and draw list of the one before.
void BM_UiCanvasFrame300(benchmark::State& state) {
    Engine::Scene scene;
    Engine::UiCanvas& canvas = BuildBenchScreen(scene);
    scene.Start();
    // The step here and the draw list built below come before the clock starts, so work done only
    // the first time is not counted.
    scene.Step(1.0f / 60.0f);
    Engine::UiDrawList list;
    // Room is taken up front, so that growing the list does not show in the timings.
    list.Reserve(65536, 131072, 1024, 8192);
    canvas.BuildDrawList(list);
    for (auto _ : state) {
        // Emptied before each build, the first time of the warm-up list, so the list holds one
        // frame and not a growing pile.
        list.Clear();
        canvas.Layout();
        // The result is not used, so it is handed to DoNotOptimize to keep the compiler from
        // dropping the call.
        benchmark::DoNotOptimize(canvas.HitTest({540.0f, 960.0f}));
        canvas.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    // Read after the loop, outside the timing; the triangles are those of the last frame built.
    state.counters["elements"] = static_cast<double>(canvas.NodeCount());
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
BENCHMARK(BM_UiCanvasFrame300);

// The same screen while everything on it moves (a popup scaling the whole screen): nothing drawn
// last frame can be reused.
void BM_UiCanvasFrame300Moving(benchmark::State& state) {
    Engine::Scene scene;
    Engine::UiCanvas& canvas = BuildBenchScreen(scene);
    scene.Start();
    scene.Step(1.0f / 60.0f);
    Engine::UiDrawList list;
    list.Reserve(65536, 131072, 1024, 8192);
    // Must match the name given in BuildBenchScreen, as the result is dereferenced without a
    // check.
    Engine::SceneObject& column = *canvas.Object().Find("Column");
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        // Swings between 0.8 and 1.0, about 628 frames a cycle (2 pi / 0.01). Set before Layout,
        // so that this round's layout, hit test and draw list come after the change.
        column.SetLocalScale(glm::vec3(0.9f + 0.1f * std::sin(t), 0.9f + 0.1f * std::sin(t), 1.0f));
        list.Clear();
        canvas.Layout();
        benchmark::DoNotOptimize(canvas.HitTest({540.0f, 960.0f}));
        canvas.BuildDrawList(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
}
BENCHMARK(BM_UiCanvasFrame300Moving);

} // namespace
