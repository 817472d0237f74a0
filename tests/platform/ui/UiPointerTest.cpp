/*
 * Builds small canvases of overlapping boxes and checks which element a pointer reaches and which
 * events follow. PointerScene places boxes in canvas units and gives them probes that write to one
 * shared log, so the order of events can be compared as a list. Boxes are added first, then Start,
 * then presses or hit tests. The last two tests use buttons instead, to see what game code can
 * read from the input and which buttons can be found by name.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::RectTransform;

namespace {

// Records what its element hears.
struct Probe : Engine::PointerComponent {
    // Must be set before the first event, since Note uses it unchecked; Listen does that.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(Object().Name() + " " + what); }
    void OnPointerDown(const Engine::PointerEvent&) override { Note("down"); }
    void OnPointerUp(const Engine::PointerEvent&) override { Note("up"); }
    void OnPointerClick(const Engine::PointerEvent&) override { Note("click"); }
    void OnPointerExit(const Engine::PointerEvent&) override { Note("exit"); }
    void OnPointerEnter(const Engine::PointerEvent&) override { Note("enter"); }
};

struct PointerScene : UiFixture {
    std::vector<std::string> log;
    // `centre` becomes the anchored position, so it is the true centre only while the pivot is in
    // the middle. For a child the parent's lower left corner is taken off: under Back, whose
    // corner is at (100, 100), a centre of (500, 500) is stored as (400, 400).
    RectTransform& Box(const std::string& name, glm::vec2 centre, glm::vec2 size,
                       Engine::SceneObject* parent = nullptr) {
        RectTransform& r = Add(name, parent);
        r.SetAnchors({0, 0}, {0, 0});
        r.anchoredPosition = centre;
        r.size = size;
        if (parent) {
            // Children here are placed in canvas units as well: the parent starts at the origin.
            r.anchoredPosition = centre - RectOfParent(*parent);
        }
        return r;
    }
    // Works from the parent's own fields without a layout pass, so it holds only for a parent that
    // is anchored to the origin and sits directly under the canvas.
    static glm::vec2 RectOfParent(Engine::SceneObject& parent) {
        const RectTransform* p = Engine::RectOf(parent);
        return p->anchoredPosition - p->size * p->pivot;
    }
    Probe& Listen(RectTransform& r) {
        Probe& p = r.Object().AddComponent<Probe>();
        p.log = &log;
        return p;
    }
};

} // namespace

TEST(UiPointer, TheTopMostTakerWinsAndGroupsAndMasksDecide) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and find their elements by name
        // in the scene they are given.
        void (*setup)(PointerScene&);
        glm::vec2 at;
        const char* expected; // name of the element hit, or "" for none
    };
    // Back (large) with a button Front drawn over its middle; Deco, a decorative image, over both.
    const Case cases[] = {
        {"later sibling over earlier", [](PointerScene&) {}, {500, 500}, "Front"},
        {"only the back there", [](PointerScene&) {}, {150, 150}, "Back"},
        {"decorative image lets presses through", [](PointerScene&) {}, {500, 650}, "Back"},
        {"nothing at all", [](PointerScene&) {}, {1000, 1800}, ""},
        {"a group that does not block lets through to what is under it",
         [](PointerScene& s) {
             s.canvas->Object().Find("Front")->AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
         },
         {500, 500},
         "Back"},
        {"alpha 0 still blocks",
         [](PointerScene& s) {
             s.canvas->Object().Find("Front")->AddComponent<Engine::CanvasGroup>().alpha = 0.0f;
         },
         {500, 500},
         "Front"},
        {"inactive elements take nothing",
         [](PointerScene& s) { s.canvas->Object().Find("Front")->SetActive(false); },
         {500, 500},
         "Back"},
        {"a masked child outside its mask is not hit",
         [](PointerScene& s) { s.canvas->Object().Find("Back")->AddComponent<Engine::RectMask>(); },
         {760, 450},
         ""},
        {"the same child without a mask is", [](PointerScene&) {}, {760, 450}, "Outside"},
        {"scaled to nothing is not hit",
         [](PointerScene& s) { s.canvas->Object().Find("Front")->SetLocalScale(glm::vec3(0.0f)); },
         {500, 500},
         "Back"},
    };
    for (const Case& c : cases) {
        PointerScene s;
        RectTransform& back = s.Box("Back", {100, 100}, {600, 600});
        // Set before the children are made, because Box reads the parent's pivot to place them.
        // Back then spans 100 to 700 on both axes.
        back.pivot = {0, 0};
        s.Listen(back);
        RectTransform& front = s.Box("Front", {500, 500}, {200, 200}, &back.Object());
        front.Object().AddComponent<Engine::Button>();
        // A child of Back poking out past its right edge: only a mask hides it.
        RectTransform& outside = s.Box("Outside", {750, 450}, {150, 50}, &back.Object());
        // It spans x 675 to 825, so (760, 450) lies on this image but past Back's edge at 700.
        outside.Object().AddComponent<Engine::Image>().SetRaycastTarget(true);
        RectTransform& deco = s.Box("Deco", {500, 650}, {400, 100});
        // Not made a raycast target, so a press at (500, 650) goes through it to Back; Front ends
        // at y 600.
        deco.Object().AddComponent<Engine::Image>();
        s.Start();
        // The change comes after Start and no frame is stepped, so Layout is called by hand before
        // the hit test.
        c.setup(s);
        s.canvas->Layout();
        const RectTransform* hit = s.canvas->HitTest(c.at);
        EXPECT_EQ(hit ? hit->Object().Name() : std::string(), c.expected) << c.name;
    }
}

TEST(UiPointer, APressBelongsToItsElementUntilReleased) {
    PointerScene s;
    RectTransform& button = s.Box("Claim", {540, 900}, {300, 120});
    s.Listen(button);
    s.Start();
    // The button spans x 390 to 690, so 900 is outside and 560 inside. The press stays with it
    // through both moves, and the click follows the up because the release is over it.
    s.Down({540, 900});
    s.Move({900, 900}); // slides off: it hears the exit
    s.Move({560, 910}); // and back: the enter
    s.Up({560, 910});
    EXPECT_EQ(s.log, (std::vector<std::string>{"Claim down", "Claim exit", "Claim enter", "Claim up",
                                               "Claim click"}));

    s.log.clear();
    s.Down({540, 900});
    // No Move comes before this release, yet the exit is still heard, ahead of the up.
    s.Up({100, 100}); // released outside: an up but no click
    EXPECT_EQ(s.log, (std::vector<std::string>{"Claim down", "Claim exit", "Claim up"}));
}

TEST(UiPointer, TheGameNeverSeesAPressTheInterfaceTook) {
    PointerScene s;
    s.Box("Claim", {540, 900}, {300, 120}).Object().AddComponent<Engine::Button>();
    s.Start();
    Engine::Input& input = s.scene.GetInput();
    std::vector<std::string> seen;
    // Looks for the finger as a mouse button, as a mouse axis and as a touch, so a leak by any of
    // these ways leaves a word in `seen`.
    struct Watcher : Engine::Component {
        std::vector<std::string>* seen;
        void OnUpdate() override {
            const Engine::Input& in = GetInput();
            if (in.GetKeyDown(Engine::Key::Mouse0)) seen->push_back("down");
            if (in.GetKey(Engine::Key::Mouse0)) seen->push_back("held");
            if (in.GetKeyUp(Engine::Key::Mouse0)) seen->push_back("up");
            if (in.GetAxis("Mouse X") != 0.0f) seen->push_back("steer");
            if (in.TouchCount() > 0) seen->push_back("touch");
        }
    };
    s.scene.CreateObject("Game").AddComponent<Watcher>().seen = &seen;
    // A finger on the button, dragged across the screen and lifted: all the interface's.
    input.FeedTouch(1, Engine::TouchPhase::Began, {540, 900});
    s.Step();
    input.FeedTouch(1, Engine::TouchPhase::Moved, {100, 900});
    s.Step();
    input.FeedTouch(1, Engine::TouchPhase::Ended, {100, 900});
    // The second frame gives a late "up" the chance to show.
    s.Step(2);
    // The streamed part is evaluated only on failure, when `seen` has a first element to print.
    EXPECT_TRUE(seen.empty()) << seen.front();
    // A press that begins off the interface is the game's, even over the button.
    input.FeedTouch(2, Engine::TouchPhase::Began, {100, 300});
    s.Step();
    input.FeedTouch(2, Engine::TouchPhase::Moved, {540, 900});
    s.Step();
    input.FeedTouch(2, Engine::TouchPhase::Ended, {540, 900});
    s.Step();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "down"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "steer"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "up"), seen.end());
}

TEST(UiPointer, PressByNameFindsOnlyWhatAPlayerCouldPress) {
    PointerScene s;
    s.Box("Claim", {540, 900}, {300, 120}).Object().AddComponent<Engine::Button>();
    RectTransform& hidden = s.Box("Hidden", {540, 500}, {300, 120});
    hidden.Object().AddComponent<Engine::Button>();
    hidden.Object().SetActive(false);
    RectTransform& covered = s.Box("Covered", {200, 200}, {100, 100});
    covered.Object().AddComponent<Engine::Button>();
    // Added after Covered and larger, 50 to 350 against 150 to 250, so it takes the press at every
    // point of Covered.
    s.Box("Cover", {200, 200}, {300, 300}).Object().AddComponent<Engine::Image>().SetRaycastTarget(true);
    RectTransform& off = s.Box("Off", {800, 1500}, {100, 100});
    off.Object().AddComponent<Engine::Button>();
    off.Object().AddComponent<Engine::CanvasGroup>().interactable = false;
    s.Start();
    glm::vec2 at(0.0f);
    EXPECT_TRUE(Engine::UiCanvas::FindPressPoint(s.scene, "Claim", at));
    EXPECT_EQ(at, glm::vec2(540, 900));
    // Each name fails for its own reason: inactive, under an image that takes presses, in a group
    // that is not interactable, and not in the scene.
    for (const char* name : {"Hidden", "Covered", "Off", "Nothing"})
        EXPECT_FALSE(Engine::UiCanvas::FindPressPoint(s.scene, name, at)) << name;
}
