/*
 * Lays out an element tree, routes the pointer into it and emits its draw list. Layout flattens
 * the tree into _nodes in draw order, each parent before its subtree, with inherited alpha, clip
 * and interaction flags. Hit tests walk that array backwards to meet the top-most node first, and
 * drawing walks it forwards. Once a frame the scene's canvas list lays out the enabled canvases
 * and then routes the pointer from the last one down; BuildSceneDrawList lays them out again
 * before drawing. Node indices and pointers hold only until the next Layout.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiModels.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// The enabled canvases of a scene, lowest sortOrder first. Once a frame, before the ticks, every
// canvas lays out and the pointer goes to them top-most first.
struct UiCanvasList : SceneService {
    // Sorting is stable and the list is short: the order follows sortOrder, then enabling.

    explicit UiCanvasList(Scene& scene) {
        canvases.reserve(8);
        scene.BeforeTicks().Add([this] { Frame(); }, this);
    }
    void Frame() {
        // All layouts come first, so pointer routing tests against this frame's rectangles.
        for (UiCanvas* canvas : canvases)
            canvas->Layout();
        for (std::size_t i = canvases.size(); i-- > 0;)
            canvases[i]->RoutePointer();
    }
    // An insertion sort: stable, in place (a frame allocates nothing), and the list is short.
    void Sort() const {
        for (std::size_t i = 1; i < canvases.size(); ++i)
            for (std::size_t j = i; j > 0 && canvases[j - 1]->sortOrder > canvases[j]->sortOrder; --j)
                std::swap(canvases[j - 1], canvases[j]);
    }
    // Mutable because Sort is const: Canvases and Enabled sort again before handing the list out,
    // so a sortOrder changed while enabled takes effect.
    mutable std::vector<UiCanvas*> canvases;
};
} // namespace

void UiCanvas::OnCreated() {
    _nodes.reserve(512);
}

void UiCanvas::OnEnabled() {
    UiCanvasList& list = GetScene().Service<UiCanvasList>();
    list.canvases.push_back(this);
    list.Sort();
}

void UiCanvas::OnDisabled() {
    std::erase(GetScene().Service<UiCanvasList>().canvases, this);
    // A canvas enabled again later must not go on with an old press.
    _press = Press{};
}

void UiCanvas::SetScreen(glm::vec2 pixels, glm::vec4 safeInsets) {
    // At least one pixel per axis keeps the logarithms and divisions in Layout finite.
    _screen = glm::max(pixels, glm::vec2(1.0f));
    _insetsPx = glm::max(safeInsets, glm::vec4(0.0f));
    // From here on Layout uses these values and no longer asks the input for the screen.
    _screenSet = true;
}

void UiCanvas::Layout() {
    if (!_screenSet) {
        const Input& input = GetScene().GetInput();
        _screen = glm::max(input.ScreenSize(), glm::vec2(1.0f));
        _insetsPx = glm::max(input.SafeInsets(), glm::vec4(0.0f));
    }
    const glm::vec2 ratio = _screen / glm::max(reference, glm::vec2(1.0f));
    if (scaleMode == ScaleMode::Expand) {
        _scale = std::min(ratio.x, ratio.y);
    } else {
        const float m = std::clamp(match, 0.0f, 1.0f);
        // Blending the logarithms treats doubling and halving alike: ratios 2 and 0.5 with match
        // 0.5 give scale 1, where a plain average would give 1.25.
        _scale = std::exp2(std::log2(ratio.x) * (1.0f - m) + std::log2(ratio.y) * m);
    }
    _scale = std::max(_scale, 1e-4f);
    _canvasSize = _screen / _scale;
    _safeInsets = _insetsPx / _scale;

    _nodes.clear();
    // The clip is in screen pixels while layout rectangles are in canvas units; Walk keeps the two
    // apart.
    const UiRect screenClip{glm::vec2(0.0f), _screen};
    const UiRect whole{glm::vec2(0.0f), _canvasSize};
    RectTransform* root = RectOf(Object());
    if (root) root->SetLayout(whole, UiAffine{});
    // The canvas's own object gets a rectangle but no node, so its children carry parent -1, which
    // ends the upward walks.
    for (SceneObject* child : Object().Children())
        Walk(*child, whole, UiAffine{}, 1.0f, true, true, screenClip, false, -1);
}

void UiCanvas::Walk(SceneObject& object, const UiRect& parentRect, const UiAffine& parentVisual, float alpha,
                    bool interactable, bool blocks, const UiRect& clip, bool clipped, std::int32_t parent) {
    if (!object.ActiveSelf()) return;
    RectTransform* rect = RectOf(object);
    if (!rect) return; // not an interface element (a model shown by a model view, say)

    UiRect r;
    // A container's placement wins over the safe area and the anchors. Taking it also clears it,
    // so an element whose container stops arranging falls back to its own anchors.
    if (!rect->TakePlaced(r)) {
        if (rect->fitSafeArea) {
            const UiRect whole{glm::vec2(0.0f), _canvasSize};
            r = {whole.min + glm::vec2(_safeInsets.x, _safeInsets.y),
                 whole.max - glm::vec2(_safeInsets.z, _safeInsets.w)};
            // Insets larger than the canvas leave an empty rectangle instead of an inverted one.
            r.max = glm::max(r.max, r.min);
        } else {
            r = rect->Place(parentRect);
        }
    }
    const glm::vec3& scale3 = object.LocalScale();
    const glm::vec2 scale(scale3.x, scale3.y);
    UiAffine visual = parentVisual;
    // An element with no scale or rotation of its own shares the parent's transform. Otherwise its
    // own turn about the pivot applies first and the parent's after it.
    if (scale != glm::vec2(1.0f) || rect->rotation != 0.0f)
        visual = parentVisual * UiAffine::AboutPivot(r.min + rect->pivot * r.Size(), scale, rect->rotation);
    rect->SetLayout(r, visual);

    Node node;
    node.rect = rect;
    node.toScreen = UiAffine::Scale(_scale) * visual;
    node.parent = parent;
    // The three values are this call's own copies, so a group affects its element and everything
    // below but not its siblings. Alphas multiply: 0.5 inside 0.5 gives 0.25.
    if (const CanvasGroup* group = rect->GetGroup(); group && group->IsActiveAndEnabled()) {
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        interactable = interactable && group->interactable;
        blocks = blocks && group->blocksRaycasts;
    }
    node.alpha = alpha;
    node.interactable = interactable;
    node.blocks = blocks;
    // The node keeps the clip from above; its own mask narrows only what its children receive.
    node.clip = clip;
    node.clipped = clipped;
    UiRect childClip = clip;
    bool childClipped = clipped;
    if (const RectMask* mask = rect->GetMask(); mask && mask->IsActiveAndEnabled()) {
        node.masks = true;
        childClip = clip.Intersect(node.toScreen.Bounds(r));
        childClipped = true;
    }
    // The index is kept rather than a reference, because the recursion below appends to _nodes and
    // may move its storage.
    const auto index = static_cast<std::int32_t>(_nodes.size());
    _nodes.push_back(node);

    // Containers place their children before the children lay themselves out.
    if (LayoutGroup* layout = rect->GetLayoutGroup(); layout && layout->IsActiveAndEnabled())
        layout->Arrange(r, object);
    if (ScrollView* scroll = rect->GetScrollView(); scroll && scroll->IsActiveAndEnabled())
        scroll->Arrange(r);

    for (SceneObject* child : object.Children())
        Walk(*child, r, visual, alpha, interactable, blocks, childClip, childClipped, index);
    // One past the last descendant: a leaf at index 5 ends at 6. BuildDrawList closes a mask's
    // clip by it.
    _nodes[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(_nodes.size());
}

bool UiCanvas::Takes(const Node& node) const {
    if (!node.blocks) return false;
    const RectTransform& rect = *node.rect;
    // Handlers make an element take the pointer even without a graphic. A raycast graphic without
    // handlers takes it too, and so covers what lies beneath.
    if (rect.HandlerCount() > 0) return true;
    if (const Graphic* g = rect.GetGraphic(); g && g->RaycastTarget() && g->IsActiveAndEnabled()) return true;
    return false;
}

bool UiCanvas::InsideNode(const Node& node, glm::vec2 pixels) const {
    // The clip is compared in pixels, before the point is brought back into canvas units for the
    // element's own rectangle.
    if (node.clipped && !node.clip.Contains(pixels)) return false;
    const UiAffine& m = node.toScreen;
    if (std::abs(m.Determinant()) < 1e-10f) return false; // scaled to nothing
    return node.rect->Rect().Contains(m.Inverse().Apply(pixels));
}

RectTransform* UiCanvas::HitTest(glm::vec2 pixels) const {
    for (std::size_t i = _nodes.size(); i-- > 0;) {
        const Node& node = _nodes[i];
        if (Takes(node) && InsideNode(node, pixels)) return node.rect;
    }
    return nullptr;
}

const UiCanvas::Node* UiCanvas::NodeOf(const RectTransform* rect) const {
    for (const Node& node : _nodes)
        if (node.rect == rect) return &node;
    return nullptr;
}

RectTransform* UiCanvas::HandlerOwner(std::int32_t index) const {
    for (std::int32_t i = index; i >= 0; i = _nodes[static_cast<std::size_t>(i)].parent) {
        const Node& node = _nodes[static_cast<std::size_t>(i)];
        // The nearest element with handlers decides alone. If it is not interactable the search
        // ends with null, so a press on a disabled button does not reach a clickable panel around
        // it.
        if (node.rect->HandlerCount() > 0) return node.interactable ? node.rect : nullptr;
    }
    return nullptr;
}

// Searches the objects themselves, not _nodes, so it also finds inactive elements and works before
// any layout. Children are pushed in reverse so that the first child is visited first.
RectTransform* UiCanvas::Find(std::string_view name) const {
    std::vector<SceneObject*> stack;
    stack.push_back(&Object());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o != &Object() && o->Name() == name)
            if (RectTransform* rect = RectOf(*o)) return rect;
        const auto children = o->Children();
        for (std::size_t i = children.size(); i-- > 0;)
            stack.push_back(children[i]);
    }
    return nullptr;
}

RectTransform* UiCanvas::FindPressable(std::string_view name, glm::vec2* at) const {
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        if (node.rect->Object().Name() != name || !node.rect->Object().ActiveInHierarchy()) continue;
        // The owner equals the node's own element only when that element has handlers and is
        // interactable.
        if (HandlerOwner(static_cast<std::int32_t>(i)) != node.rect || !node.blocks) continue;
        // The press must reach it: its centre (or failing that a point inside) is not covered.
        const UiRect r = node.rect->Rect();
        // A 100 by 40 element at the origin is tried at (50, 20), (25, 10) and (75, 30).
        const glm::vec2 tries[] = {r.Center(), glm::mix(r.min, r.max, glm::vec2(0.25f)),
                                   glm::mix(r.min, r.max, glm::vec2(0.75f))};
        for (const glm::vec2& local : tries) {
            const glm::vec2 px = node.toScreen.Apply(local);
            const RectTransform* hit = HitTest(px);
            if (!hit) continue;
            const Node* hitNode = NodeOf(hit);
            if (!hitNode) continue;
            const auto hitIndex = static_cast<std::int32_t>(hitNode - _nodes.data());
            // A hit on a child such as a label counts as long as its nearest handler owner is this
            // element.
            if (HandlerOwner(hitIndex) != node.rect) continue;
            if (at) *at = px;
            return node.rect;
        }
    }
    return nullptr;
}

PointerEvent UiCanvas::MakeEvent(glm::vec2 pixels, glm::vec2 previous, float dt) const {
    PointerEvent e;
    e.screen = pixels;
    e.position = ScreenToCanvas(pixels);
    // Movement is given in canvas units: 20 pixels at scale 2 are 10.
    e.delta = (pixels - previous) / _scale;
    e.deltaTime = dt;
    return e;
}

template <typename F> void UiCanvas::ForHandlers(RectTransform* rect, F&& f) const {
    if (!rect) return;
    // Handlers may remove themselves while they hear the event: go over a copy.
    std::array<PointerHandler*, RectTransform::kMaxHandlers> handlers{};
    const std::size_t n = rect->HandlerCount();
    for (std::size_t i = 0; i < n; ++i)
        handlers[i] = rect->Handler(i);
    // Each handler is asked just before its call, so a change made by an earlier one already
    // counts.
    for (std::size_t i = 0; i < n; ++i)
        if (handlers[i]->HandlesPointer()) f(*handlers[i]);
}

void UiCanvas::RoutePointer() {
    Input& input = GetScene().GetInput();
    const glm::vec2 pointer = input.MousePosition();
    const float dt = GetScene().GetTime().UnscaledDeltaTime();

    if (input.RawKeyDown(Key::Mouse0) && !_press.active && !input.PointerClaimed()) {
        // A press already taken by a canvas drawn over this one is not ours.
        RectTransform* hit = HitTest(pointer);
        if (hit) {
            // The press is claimed even if no handler will hear it, which keeps canvases further
            // down from taking it.
            input.ClaimPointer();
            _press = Press{};
            _press.active = true;
            _press.inside = true;
            _press.start = _press.last = pointer;
            const Node* node = NodeOf(hit);
            // The target may be null, over a plain graphic for instance. The press stays active
            // all the same, so a drag can still find a scroll view above it.
            _press.target = node ? HandlerOwner(static_cast<std::int32_t>(node - _nodes.data())) : nullptr;
            const PointerEvent e = MakeEvent(pointer, pointer, dt);
            ForHandlers(_press.target.Get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
        }
    }
    if (!_press.active) return;

    const PointerEvent e = MakeEvent(pointer, _press.last, dt);
    // A button that is no longer held also ends the press, even in a frame without a key-up.
    const bool released = input.RawKeyUp(Key::Mouse0) || !input.RawKey(Key::Mouse0);
    // The threshold is in canvas units and is scaled to pixels here, so the finger travels the
    // same share of the layout on any screen.
    if (!_press.dragging && !released && glm::length(pointer - _press.start) > kDragThreshold * _scale) {
        // Past the threshold: the nearest element that takes this drag gets it.
        const glm::vec2 moved = (pointer - _press.start) / _scale;
        const Node* from = NodeOf(_press.target.Get());
        // Without a target the search starts from whatever lies at the place where the press
        // began.
        if (!from) from = NodeOf(HitTest(_press.start));
        for (std::int32_t i = from ? static_cast<std::int32_t>(from - _nodes.data()) : -1; i >= 0;
             i = _nodes[static_cast<std::size_t>(i)].parent) {
            RectTransform* rect = _nodes[static_cast<std::size_t>(i)].rect;
            bool accepts = false;
            // One accepting handler is enough, and the rest are then not asked. An element that
            // refuses, or is not interactable, passes the question to its parent.
            ForHandlers(rect, [&](PointerHandler& h) { accepts = accepts || h.AcceptsDrag(moved); });
            if (!accepts || !_nodes[static_cast<std::size_t>(i)].interactable) continue;
            // The pressed element loses the press to another one and hears a cancel instead of an
            // up. When it takes the drag itself it hears no cancel.
            if (rect != _press.target.Get())
                ForHandlers(_press.target.Get(), [&](PointerHandler& h) { h.OnPointerCancel(e); });
            _press.dragging = true;
            _press.drag = rect;
            // With the target cleared, the release ends the drag and raises no click.
            _press.target = nullptr;
            ForHandlers(rect, [&](PointerHandler& h) { h.OnBeginDrag(e); });
            break;
        }
    }
    if (_press.dragging) {
        // The frame that starts a drag also sends its move, holding only the motion since the last
        // frame and not the way from the press.
        if (pointer != _press.last) ForHandlers(_press.drag.Get(), [&](PointerHandler& h) { h.OnDrag(e); });
    } else if (RectTransform* target = _press.target.Get()) {
        // A target that is no longer laid out has no node and counts as outside, so it hears an
        // exit and its release is no click.
        const Node* node = NodeOf(target);
        const bool inside = node && InsideNode(*node, pointer);
        if (inside != _press.inside) {
            _press.inside = inside;
            ForHandlers(target,
                        [&](PointerHandler& h) { inside ? h.OnPointerEnter(e) : h.OnPointerExit(e); });
        }
    }
    _press.last = pointer;
    if (!released) return;
    // The state is reset before the last events go out, so a handler that disables this canvas or
    // queries it finds no press under way.
    Press press = _press;
    _press = Press{};
    if (press.dragging) {
        ForHandlers(press.drag.Get(), [&](PointerHandler& h) { h.OnEndDrag(e); });
    } else if (RectTransform* target = press.target.Get()) {
        ForHandlers(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
        // The click follows the up, and only if the pointer was still inside.
        if (press.inside) ForHandlers(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
}

void UiCanvas::BuildDrawList(UiDrawList& list) {
    const UiFonts& fonts = UiFonts::Of(GetScene());
    UiModels* models = GetScene().FindService<UiModels>();
    // Clip rectangles open where a mask's subtree begins and close where it ends.
    std::uint32_t openEnds[32];
    std::size_t open = 0;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        // Several nested masks may end at the same node, so this closes every one whose subtree
        // lies behind. The innermost is on top of the stack.
        while (open > 0 && openEnds[open - 1] <= i) {
            list.PopClip();
            --open;
        }
        const Node& node = _nodes[i];
        if (const Graphic* graphic = node.rect->GetGraphic();
            graphic && graphic->IsActiveAndEnabled() && node.alpha > 0.0f) {
            UiDrawContext context{list, fonts, node.toScreen, node.alpha, _scale, models};
            graphic->Populate(context, *node.rect);
        }
        // The mask's own graphic is already drawn, so only its descendants are clipped. Past 32
        // open masks nothing is pushed or recorded, which keeps pushes and pops paired.
        if (node.masks && open < std::size(openEnds)) {
            list.PushClip(node.clip.Intersect(node.toScreen.Bounds(node.rect->Rect())));
            openEnds[open++] = node.end;
        }
    }
    // Masks whose subtree runs to the end of the array are still open here.
    while (open-- > 0)
        list.PopClip();
}

void UiCanvas::Canvases(Scene& scene, std::vector<UiCanvas*>& out) {
    out.clear();
    // The service exists only once a canvas has been enabled in the scene; before that the result
    // is empty.
    if (const UiCanvasList* list = scene.FindService<UiCanvasList>()) {
        list->Sort();
        out = list->canvases;
    }
}

std::span<UiCanvas* const> UiCanvas::Enabled(Scene& scene) {
    UiCanvasList* list = scene.FindService<UiCanvasList>();
    if (!list) return {};
    list->Sort();
    // This is a view into the live list, so it holds only until a canvas is enabled or disabled;
    // Canvases gives a copy.
    return list->canvases;
}

void UiCanvas::BuildSceneDrawList(Scene& scene, UiDrawList& list) {
    list.Clear();
    for (UiCanvas* canvas : Enabled(scene)) {
        canvas->Layout(); // this frame's animations show
        canvas->BuildDrawList(list);
    }
}

bool UiCanvas::AnyOwnsPointer(Scene& scene) {
    const auto canvases = Enabled(scene);
    return std::any_of(canvases.begin(), canvases.end(), [](const UiCanvas* c) { return c->OwnsPointer(); });
}

bool UiCanvas::FindPressPoint(Scene& scene, std::string_view name, glm::vec2& at) {
    const auto canvases = Enabled(scene);
    // The top-most canvas is asked first, in the same order as pointer routing. Each one checks
    // only for cover within itself.
    for (std::size_t i = canvases.size(); i-- > 0;)
        if (canvases[i]->FindPressable(name, &at)) return true;
    return false;
}

} // namespace Engine
