/*
 * Counts heap allocations while a scene runs and requires none once it has warmed up. The first
 * test checks the counter against known allocations, since a zero from a counter that missed some
 * kind would prove nothing. The others build a scene, step it until its storage has reached
 * working size, then count over further frames of the same activity. Warm-up therefore has to
 * exercise whatever the counted frames do.
 */
#include "support/AllocationCounter.h"

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// The counter itself: each kind of allocation made while counting reads as exactly one.
TEST(SteadyFrameAllocationTest, TheCounterSeesEachFormOfAllocationOnce) {
    // Stricter than the usual default alignment of operator new, so these cases go through its
    // aligned overloads.
    struct alignas(64) Wide {
        char bytes[64];
    };
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas without captures convert to, so calling it adds
        // no allocation of its own to the count.
        void (*allocate)();
    };
    // Each block passes through a volatile pointer, so an optimiser cannot leave the pair out.
    static void* volatile kept = nullptr;
    // `kept` is static so that these lambdas can use it while capturing nothing, as the conversion
    // to a function pointer requires.
    const Case cases[] = {
        {"new",
         [] {
             kept = new int(1);
             delete static_cast<int*>(kept);
         }},
        {"new[]",
         [] {
             kept = new int[4];
             delete[] static_cast<int*>(kept);
         }},
        {"nothrow new",
         [] {
             kept = new (std::nothrow) int(1);
             delete static_cast<int*>(kept);
         }},
        {"aligned new",
         [] {
             kept = new Wide();
             delete static_cast<Wide*>(kept);
         }},
        {"aligned new[]",
         [] {
             kept = new Wide[2];
             delete[] static_cast<Wide*>(kept);
         }},
        {"malloc",
         [] {
             kept = std::malloc(16);
             std::free(kept);
         }},
        {"calloc",
         [] {
             kept = std::calloc(2, 8);
             std::free(kept);
         }},
        {"realloc",
         [] {
             // With a null pointer realloc behaves as malloc, so this is one fresh block.
             kept = std::realloc(nullptr, 16);
             std::free(kept);
         }},
        {"aligned_alloc",
         [] {
             kept = std::aligned_alloc(64, 64);
             std::free(kept);
         }},
        {"aligned nothrow new",
         [] {
             kept = new (std::nothrow) Wide();
             delete static_cast<Wide*>(kept);
         }},
    };
    for (const Case& c : cases) {
        AllocationCounter::Start();
        // The block is also freed inside the counted window, so a count of one means that releases
        // are not counted. Nor may a form that passes through another underneath, such as new
        // through malloc, count twice.
        c.allocate();
        EXPECT_EQ(AllocationCounter::Stop(), 1) << c.what;
    }
}

namespace {
using namespace Engine;

// Gives each frame an event to raise, a transform to move and, now and then, a coroutine to start.
struct Busy : Component {
    Event<int> changed;
    int value = 0;
    void OnCreated() override {
        // Capturing `this` is fine for lifetime because the event is a member and goes away with
        // the component.
        changed.Add([this](int v) { value += v; });
    }
    void OnUpdate() override {
        changed.Raise(1);
        Object().SetLocalPosition({static_cast<float>(value), 0, 0});
        // Value rises by one per update, so every seventh frame all the components start a routine
        // together. Blink lasts about four frames at 60 fps, so one batch has ended before the
        // next begins.
        if (value % 7 == 0) StartRoutine(Blink());
    }
    Routine Blink() {
        co_await Wait(0.05f);
        co_await NextFrame();
    }
};
} // namespace

TEST(SteadyFrameAllocationTest, AWarmFrameAllocatesNothing) {
    Scene scene;
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = scene.CreateObject("busy");
        o.AddComponent<Busy>();
        scene.CreateObject("child", &o);
    }
    scene.GetInput().FeedPointer({10, 10});
    // Enough for 17 rounds of Blink, at values 7 to 119. The 60 counted frames hold eight more, at
    // 126 to 175, so starting coroutines is part of what must not allocate.
    for (int i = 0; i < 120; ++i)
        scene.Step(1.0f / 60.0f); // warm the pools
    AllocationCounter::Start();
    for (int i = 0; i < 60; ++i)
        scene.Step(1.0f / 60.0f);
    EXPECT_EQ(AllocationCounter::Stop(), 0);
}

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDrawList.h"

#include <cstdio>

// An interface in use: a paged view of cards with texts that change, presses and drags, laid out,
// routed and drawn every frame.
TEST(SteadyFrameAllocationTest, AWarmInterfaceFrameAllocatesNothing) {
    Scene scene;
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    UiCanvas& canvas = root.AddComponent<UiCanvas>();
    RectTransform& pages = AddElement(root, "Pages");
    pages.Stretch();
    pages.Object().AddComponent<RectMask>();
    ScrollView& view = pages.Object().AddComponent<ScrollView>();
    view.paged = true;
    RectTransform& content = AddElement(pages.Object(), "Content");
    view.content = &content;
    std::vector<Label*> counts;
    for (int p = 0; p < 3; ++p) {
        RectTransform& page = AddElement(content.Object(), "Page");
        LayoutGroup& grid = page.Object().AddComponent<LayoutGroup>();
        grid.kind = LayoutGroup::Kind::Grid;
        grid.cell = {300, 300};
        for (int i = 0; i < 12; ++i) {
            RectTransform& card = AddElement(page.Object(), "Card");
            Image& image = card.Object().AddComponent<Image>(glm::vec4(0.2f, 0.3f, 0.5f, 1.0f));
            image.SetCornerRadius(30.0f);
            card.Object().AddComponent<Button>();
            RectTransform& text = AddElement(card.Object(), "Count");
            text.Stretch();
            counts.push_back(&text.Object().AddComponent<Label>());
        }
    }
    UiDrawList list;
    // Capacity is set aside up front, so filling the list in the frames below should not have to
    // grow it.
    list.Reserve(32768, 65536, 512, 4096);
    Input& input = scene.GetInput();
    char buffer[16];
    const auto frame = [&](int i) {
        // A press, a swipe and a release every 40 frames; the counts change every frame.
        const int phase = i % 40;
        if (phase == 0) input.FeedPointerButton(0, true, {800, 900});
        // The pointer moves 60 left per frame, from 800 to 260 at phase 9, which is where the
        // release at phase 10 happens.
        if (phase > 0 && phase < 10) input.FeedPointer({800.0f - 60.0f * static_cast<float>(phase), 900});
        if (phase == 10) input.FeedPointerButton(0, false, {260, 900});
        for (std::size_t c = 0; c < counts.size(); ++c) {
            // Labels are offset by their index, so they show different numbers in the same frame.
            // Warm-up runs from 0 to 234 and so covers one, two and three digits; the counted
            // frames show only three-digit numbers, 200 to 314.
            std::snprintf(buffer, sizeof buffer, "%d", (i + static_cast<int>(c)) % 1000);
            counts[c]->SetText(buffer);
        }
        scene.Step(1.0f / 60.0f);
        // Drawing follows the step so that it sees this frame's texts and layout, and its
        // allocations are counted too.
        UiCanvas::BuildSceneDrawList(scene, list);
    };
    // Five full gestures of 40 frames; the counted stretch starts at phase 0 and holds two more.
    for (int i = 0; i < 200; ++i)
        frame(i); // warm: every text length, every page
    (void)canvas;
    AllocationCounter::Start();
    for (int i = 200; i < 280; ++i)
        frame(i);
    EXPECT_EQ(AllocationCounter::Stop(), 0);
}

// Turning components and objects on and off, and searching by type, in warm frames: the hook
// lists, the type registries and the per-class table are all in place by then.
namespace {
struct Toggled : Component {
    void OnUpdate() override { Object().SetLocalPosition(Object().LocalPosition() + glm::vec3(0.1f)); }
};
// Switches the Toggled components and their objects in the late pass, after the frame's updates
// have run.
struct Toggler : Component {
    std::vector<Toggled*> found;
    int frame = 0;
    void OnLateUpdate() override {
        ++frame;
        // clear() keeps the vector's capacity, so refilling it costs no allocation.
        found.clear();
        GetScene().FindObjectsOfType(found, true);
        for (std::size_t i = 0; i < found.size(); ++i) {
            // The two patterns run at different rates, every second and every third frame, and
            // overlap at indices 0, 15, 30 and 45, where component and object are both switched.
            // The combination repeats every six frames, so the 30 warm-up frames see it five
            // times.
            if (i % 3 == 0) found[i]->SetEnabled(frame % 2 == 0);
            if (i % 5 == 0) found[i]->Object().SetActive(frame % 3 != 0);
            (void)found[i]->Object().GetComponent<Toggled>();
        }
    }
};
} // namespace

TEST(SteadyFrameAllocationTest, TogglingAndSearchingByTypeInAWarmFrameAllocatesNothing) {
    Scene scene;
    // Room for 64 covers the 50 components created below, so the search results fit without
    // growing the vector.
    scene.CreateObject("toggler").AddComponent<Toggler>().found.reserve(64);
    for (int i = 0; i < 50; ++i)
        scene.CreateObject("toggled").AddComponent<Toggled>();
    for (int i = 0; i < 30; ++i)
        scene.Step(1.0f / 60.0f);
    AllocationCounter::Start();
    for (int i = 0; i < 60; ++i)
        scene.Step(1.0f / 60.0f);
    EXPECT_EQ(AllocationCounter::Stop(), 0);
}
