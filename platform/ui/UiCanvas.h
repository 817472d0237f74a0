#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

class RectTransform;
class SceneObject;
class UiFonts;
class UiModels;

// What a graphic needs to draw itself: where its canvas units land on the screen, the alpha of its
// groups, the canvas scale (pixels per reference unit) and the fonts.
struct UiDrawContext {
    UiDrawList& list;
    const UiFonts& fonts;
    UiAffine toScreen;  // the element's canvas units to screen pixels, visual transform included
    float alpha = 1.0f; // its groups' alphas multiplied
    float pixelsPerUnit = 1.0f;
    UiModels* models = nullptr; // the scene's model icons, when it has any
};

// The root of an interface: a tree of RectTransform elements below this object, laid out against
// a reference resolution, hit-tested, given the pointer and drawn in hierarchy order (a later
// sibling over an earlier one, a child over its parent).
//
// Scaling: the canvas is `reference` units on its tight axis (scale = the smaller of width / 1080
// and height / 1920 by default, so a taller or wider screen gains room on its spare axis), or
// matches width or height by `match` (0 width, 1 height, in between by the log of both). Every
// size in the tree, fonts included, is in reference units and turns into pixels in one place.
// The screen's safe area (the input's insets in pixels) is taken into the same units once; an
// element with `fitSafeArea` is the canvas minus those insets.
//
// Each frame, before the ticks, the canvas lays out, then routes the primary pointer: a press on
// an element that takes presses (a raycast-target graphic or an element with pointer handlers,
// under groups that block) is the interface's, and the game's input no longer shows that press
// (no Mouse0, no touch, no "Mouse X") until it is released. A press that began elsewhere stays the
// game's even when it slides over the interface. Layout and hit tests read only the tree, so a
// headless run behaves exactly as the window; only drawing (BuildDrawList) is the window's.
class UiCanvas : public Component {
public:
    enum class ScaleMode : std::uint8_t { Expand, MatchWidthOrHeight };
    static constexpr float kDragThreshold = 12.0f; // reference units before a press becomes a drag
    static constexpr int kUiModelLayer = 5; // models shown by model views: not in the 3D view (SceneDrawList)

    glm::vec2 reference{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::Expand;
    float match = 0.0f;
    int sortOrder = 0; // canvases draw and take the pointer in this order, higher over lower

    // The screen's size and safe insets (left, bottom, right, top) in pixels; by default the input's.
    void SetScreen(glm::vec2 pixels, glm::vec4 safeInsets);
    float Scale() const { return _scale; }
    glm::vec2 CanvasSize() const { return _canvasSize; }
    glm::vec4 SafeInsets() const { return _safeInsets; } // reference units
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / _scale; }
    glm::vec2 CanvasToScreen(glm::vec2 units) const { return units * _scale; }

    // Lays the tree out now (the canvas does it every frame; tests and tools call it at will).
    void Layout();
    // The top-most element under a screen point that takes presses, or none.
    RectTransform* HitTest(glm::vec2 pixels) const;
    // The element named `name` that a press can reach: active, under groups that are interactable
    // and block, with pointer handlers, and the top-most element at its centre (or inside it).
    // Its centre in screen pixels goes to `at`.
    RectTransform* FindPressable(std::string_view name, glm::vec2* at = nullptr) const;
    // Any element by name, active or not (the first in hierarchy order).
    RectTransform* Find(std::string_view name) const;
    // The pointer of this frame's input; called by the canvas before the ticks.
    void RoutePointer();
    // Whether the interface owns the primary pointer's current press.
    bool OwnsPointer() const { return _press.active; }

    // Appends the tree's drawing, as the last layout placed it, to `list`.
    void BuildDrawList(UiDrawList& list);
    std::size_t NodeCount() const { return _nodes.size(); }

    // Every enabled canvas of the scene in drawing order (lowest sortOrder first).
    static void Canvases(Scene& scene, std::vector<UiCanvas*>& out);
    static std::span<UiCanvas* const> Enabled(Scene& scene);
    // Lays out and draws every canvas of the scene into `list`, cleared first.
    static void BuildSceneDrawList(Scene& scene, UiDrawList& list);
    // Which canvas of the scene owns the pointer, when any does.
    static bool AnyOwnsPointer(Scene& scene);
    // Press by name across the scene's canvases (the top-most canvas first).
    static bool FindPressPoint(Scene& scene, std::string_view name, glm::vec2& at);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Node {
        RectTransform* rect = nullptr;
        UiAffine toScreen; // canvas units to pixels
        UiRect clip;       // pixels
        float alpha = 1.0f;
        std::uint32_t end = 0; // index past this node's subtree
        std::int32_t parent = -1;
        bool clipped = false;
        bool interactable = true;
        bool blocks = true;
        bool masks = false;
    };
    struct Press {
        bool active = false;
        bool inside = false;
        bool dragging = false;
        Ref<RectTransform> target; // owns the press (its handlers hear it)
        Ref<RectTransform> drag;   // the element the drag went to
        glm::vec2 start{0.0f};     // pixels
        glm::vec2 last{0.0f};
    };

    void Walk(SceneObject& object, const UiRect& parentRect, const UiAffine& parentVisual, float alpha,
              bool interactable, bool blocks, const UiRect& clip, bool clipped, std::int32_t parent);
    bool Takes(const Node& node) const;
    bool InsideNode(const Node& node, glm::vec2 pixels) const;
    const Node* NodeOf(const RectTransform* rect) const;
    RectTransform* HandlerOwner(std::int32_t index) const;
    PointerEvent MakeEvent(glm::vec2 pixels, glm::vec2 previous, float dt) const;
    template <typename F> void ForHandlers(RectTransform* rect, F&& f) const;

    glm::vec2 _screen{1080.0f, 1920.0f};
    glm::vec4 _insetsPx{0.0f};
    bool _screenSet = false;
    float _scale = 1.0f;
    glm::vec2 _canvasSize{1080.0f, 1920.0f};
    glm::vec4 _safeInsets{0.0f};
    std::vector<Node> _nodes;
    Press _press;
};

} // namespace Engine
