/*
 * Turns the loaded element tree of a screen into scene objects with UI components, and can later
 * push an edited file onto the same objects. Build hangs the tree under a canvas object, and
 * BuildElement recurses through it, adding components, recording names and calling Style for the
 * looks. Restyle first has SameShape compare the tree without touching it, then runs Style on the
 * existing objects. So a value set in Style follows a live edit, while one set only in
 * BuildElement belongs to the game once the screen is up. The name map in BuiltScreen links
 * building, restyling and state changes.
 */
#include "data/screens/ScreenBuilder.h"

#include "data/animations/AnimationLoader.h"
#include "data/screens/ScreenLoader.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiModels.h"
#include "ui/OnEnablePopups.h"
#include "ui/Popups.h"
#include "ui/TextLabel.h"
#include "ui/UIAnimation.h"
#include "ui/UI_Button.h"
#include "ui/UI_ButtonAnimationResponse.h"
#include "ui/UI_OLD_Button.h"
#include "ui/UI_ToggleButton.h"

#include <type_traits>

namespace Morvane {

namespace {
// A press shrinks a little and springs back, when the animations are not named.
Vector3AnimationSettings ScreenPress(float to) {
    // The start is chosen from the target: to 0.92 the scale runs from 1 down to 0.92, and to 1 it
    // runs from 0.92 back up, each in 0.08 seconds. The exact comparison with 1.0f works because
    // the callers pass that literal.
    Vector3AnimationSettings s;
    s.Duration = 0.08f;
    s.From = glm::vec3(to == 1.0f ? 0.92f : 1.0f);
    s.To = glm::vec3(to);
    return s;
}
} // namespace

// The map's transparent comparator lets a string_view be looked up without making a string. An
// unknown name gives null, which callers must test.
Engine::SceneObject* BuiltScreen::Find(std::string_view name) const {
    const auto it = _elements.find(name);
    return it == _elements.end() ? nullptr : it->second;
}

// Takes the first state with the name and applies its changes in file order, so a later change to
// the same element wins. True means the state exists, not that every change found its target.
bool BuiltScreen::ApplyState(const ScreenData& data, std::string_view state) const {
    for (const ScreenStateData& s : data.states) {
        if (s.name != state) continue;
        for (const ScreenStateChange& c : s.changes) {
            Engine::SceneObject* object = Find(c.element);
            // An element that was not built is passed over, and the remaining changes still apply.
            if (!object) continue;
            // Each field is optional, and an unset one leaves the object as it is. A change with
            // only an amount, for example, alters neither visibility nor text.
            if (c.active) object->SetActive(*c.active);
            if (c.text)
                if (TextLabel* label = object->GetComponent<TextLabel>()) label->SetText(*c.text);
            if (c.amount)
                if (Engine::Image* image = object->GetComponent<Engine::Image>())
                    image->SetFillAmount(*c.amount);
        }
        return true;
    }
    return false;
}

// The canvas sits on an object of its own above the file's root element. That object is not
// entered in the name map, so the map's size equals the number of distinctly named elements, which
// Restyle counts on. The result holds plain pointers and does not own the objects.
BuiltScreen ScreenBuilder::Build(Engine::Scene& scene, const ScreenData& data) const {
    BuiltScreen out;
    out._name = data.name;
    Engine::SceneObject& root = scene.CreateObject("Screen:" + data.name);
    root.AddComponent<Engine::RectTransform>();
    Engine::UiCanvas& canvas = root.AddComponent<Engine::UiCanvas>();
    canvas.sortOrder = data.order;
    out._root = &root;
    out._canvas = &canvas;
    BuildElement(root, data.root, out);
    return out;
}

// Works in a fixed order: components, then Style, then the children, then the scroll binding, then
// visibility. Style only fills components it finds, so they have to be added before it runs.
Engine::SceneObject& ScreenBuilder::BuildElement(Engine::SceneObject& parent, const ScreenElementData& e,
                                                 BuiltScreen& out) const {
    Engine::RectTransform& rect = Engine::AddElement(parent, e.name);
    Engine::SceneObject& object = rect.Object();
    // With a repeated name emplace keeps the first object, so Find does not reach the later one.
    // The map is then smaller than the tree, and Restyle refuses that screen when given the same
    // tree.
    out._elements.emplace(e.name, &object);
    // The components first, then what the file says of them (the same as a live edit restyles).
    if (e.image) {
        Engine::Image& image = object.AddComponent<Engine::Image>(e.image->color);
        // The fill amount, like the text below, is set here and not in Style, so a restyle does
        // not reset a progress bar or a counter the game has already filled in.
        image.SetFillAmount(e.image->amount);
    }
    if (e.text) object.AddComponent<TextLabel>().SetText(e.text->text);
    if (e.button) {
        switch (e.button->kind) {
        case ScreenButtonKind::Press: {
            // The button, its response and the popup are joined by plain pointers between
            // components of the same object, so a component must keep its address while more are
            // added.
            auto& popup = object.AddComponent<RectTransformScalePopup>();
            auto& response = object.AddComponent<UI_ButtonTransformScaleAnimationResponse>();
            response._popup = &popup;
            object.AddComponent<UI_Button>().SetAnimation(&response);
            break;
        }
        case ScreenButtonKind::Toggle: {
            auto& toggle = object.AddComponent<UI_ToggleButton>();
            toggle.Interactable = true;
            break;
        }
        case ScreenButtonKind::Old: {
            auto& popup = object.AddComponent<RectTransformScalePopup>();
            auto& animation = object.AddComponent<UIAnimationRectScalePopup>();
            animation._scalePopup = &popup;
            object.AddComponent<UI_OLD_Button>()._animation = &animation;
            break;
        }
        }
    }
    if (e.group) {
        auto& group = object.AddComponent<Engine::CanvasGroup>();
        // The group packs three values in one vector: x is the alpha, y and z are flags stored as
        // 0 or 1, so 0.5 divides them.
        group.alpha = e.group->x;
        group.interactable = e.group->y > 0.5f;
        group.blocksRaycasts = e.group->z > 0.5f;
    }
    if (e.mask) object.AddComponent<Engine::RectMask>();
    if (e.layout) object.AddComponent<Engine::LayoutGroup>();
    if (e.model) object.AddComponent<Engine::ModelView>();
    if (!e.popup.empty()) {
        // A Press or Old button has already added a scale popup. It is shared rather than doubled,
        // so the press and the show animation drive the same component.
        auto* popup = object.GetComponent<RectTransformScalePopup>();
        if (!popup) popup = &object.AddComponent<RectTransformScalePopup>();
        object.AddComponent<OnEnableScalePopup>()._popup = popup;
    }
    Style(object, e);
    for (const ScreenElementData& child : e.children)
        BuildElement(object, child, out);
    // The content is looked up by name, which works only once the children have been built and
    // recorded. If the name is not found, the view's content is left at its default.
    if (e.scroll) {
        auto& scroll = object.AddComponent<Engine::ScrollView>();
        scroll.paged = e.scroll->paged;
        scroll.horizontal = e.scroll->horizontal;
        scroll.vertical = e.scroll->vertical;
        if (Engine::SceneObject* content = out.Find(e.scroll->content))
            scroll.content = Engine::RectOf(*content);
    }
    if (!e.active) object.SetActive(false);
    return object;
}

// Runs both on a fresh element and on one already in use, so it adds no components and leaves
// alone the text, fill amount, group and active flag. Each block needs both the data and the
// component.
void ScreenBuilder::Style(Engine::SceneObject& object, const ScreenElementData& e) const {
    if (Engine::RectTransform* rect = Engine::RectOf(object)) {
        rect->anchorMin = e.anchorMin;
        rect->anchorMax = e.anchorMax;
        rect->pivot = e.pivot;
        rect->anchoredPosition = e.position;
        rect->size = e.size;
        rect->rotation = e.rotation;
        rect->fitSafeArea = e.safeArea;
        rect->ignoreLayout = e.ignoreLayout;
        rect->preferred = e.preferred;
        rect->flexible = e.flexible;
    }
    object.SetLocalScale({e.scale.x, e.scale.y, 1.0f});
    if (Engine::Image* image = e.image ? object.GetComponent<Engine::Image>() : nullptr) {
        image->SetColor(e.image->color);
        // Without a sprite name or a lookup this passes null, which also clears the old sprite
        // when an edit removes it from the file.
        image->SetSprite(!e.image->sprite.empty() && _sprites ? _sprites(e.image->sprite) : nullptr);
        image->type = e.image->type;
        image->fillMethod = e.image->fill;
        image->fillOrigin = e.image->origin;
        image->fillClockwise = e.image->clockwise;
        image->preserveAspect = e.image->preserveAspect;
        image->SetCornerRadius(e.image->radius);
        // An image on a button takes the pointer even when the file does not set "blocks", so that
        // the button can be pressed.
        image->SetRaycastTarget(e.image->blocks || e.button.has_value());
    }
    if (TextLabel* label = e.text ? object.GetComponent<TextLabel>() : nullptr) {
        const ScreenTextData& t = *e.text;
        label->SetColor(t.color);
        label->font = t.font;
        label->fontSize = t.size;
        label->horizontal = t.horizontal;
        label->vertical = t.vertical;
        label->wrap = t.wrap;
        label->autoSize = t.autoSize.has_value();
        if (t.autoSize) {
            label->minSize = t.autoSize->x;
            label->maxSize = t.autoSize->y;
        }
        label->outlineColor = t.outline;
        label->outlineWidth = t.outlineWidth;
        label->shadowColor = t.shadow;
        label->shadowOffset = t.shadowOffset;
    }
    // Finds a named animation, or falls back to the built-in press when there is no lookup or it
    // returns null. The lookup is tested first because calling an empty std::function throws.
    const auto settings = [&](const std::string& name, float fallbackTo) {
        const AnimationData* a = _animations ? _animations(name) : nullptr;
        return a ? AnimationLoader::Vector3(*a) : ScreenPress(fallbackTo);
    };
    if (e.button && e.button->kind == ScreenButtonKind::Press)
        if (auto* response = object.GetComponent<UI_ButtonTransformScaleAnimationResponse>()) {
            response->_downSettings = settings(e.button->down, 0.92f);
            response->_upSettings = settings(e.button->up, 1.0f);
        }
    if (e.button && e.button->kind == ScreenButtonKind::Old)
        if (auto* animation = object.GetComponent<UIAnimationRectScalePopup>()) {
            animation->_showSettings = settings(e.button->down, 0.92f);
            animation->_hideSettings = settings(e.button->up, 1.0f);
        }
    if (Engine::LayoutGroup* layout = e.layout ? object.GetComponent<Engine::LayoutGroup>() : nullptr) {
        layout->kind = e.layout->kind;
        layout->padding = e.layout->padding;
        layout->spacing = e.layout->spacing;
        layout->alignment = e.layout->alignment;
        layout->expand = e.layout->expand;
        layout->fill = e.layout->fill;
        layout->cell = e.layout->cell;
        layout->columns = e.layout->columns;
    }
    if (Engine::ModelView* view = e.model ? object.GetComponent<Engine::ModelView>() : nullptr) {
        view->silhouette = e.model->silhouette;
        view->turnSpeed = e.model->turnSpeed;
        if (e.model->silhouette) view->SetColor({0.1f, 0.1f, 0.18f, 1.0f});
        view->SetModel(Engine::UiModels::Of(object.GetScene()).Find(e.model->model));
    }
    // If the lookup does not know the animation, the component keeps the settings it has.
    if (auto* onEnable = e.popup.empty() ? nullptr : object.GetComponent<OnEnableScalePopup>())
        if (const AnimationData* a = _animations ? _animations(e.popup) : nullptr)
            onEnable->_settings = AnimationLoader::Vector3(*a);
    // During a build the scroll view does not exist yet, so this block is skipped and BuildElement
    // sets the flags itself. It takes effect on a restyle.
    if (Engine::ScrollView* scroll = e.scroll ? object.GetComponent<Engine::ScrollView>() : nullptr) {
        scroll->paged = e.scroll->paged;
        scroll->horizontal = e.scroll->horizontal;
        scroll->vertical = e.scroll->vertical;
    }
}

// Checks one element and its subtree against the built objects: found by name, under the expected
// parent, with the same kinds of component. It changes nothing but count, which goes up by one for
// each element matched by name and parent.
bool ScreenBuilder::SameShape(const BuiltScreen& built, const ScreenElementData& e,
                              const Engine::SceneObject* parent, std::size_t& count) {
    const Engine::SceneObject* object = built.Find(e.name);
    if (!object || object->Parent() != parent) return false;
    ++count;
    // The null pointer passed in only carries the component type for GetComponent and is not
    // dereferenced.
    const auto has = [object](auto* kind) {
        return object->GetComponent<std::remove_pointer_t<decltype(kind)>>() != nullptr;
    };
    const bool press = e.button && e.button->kind == ScreenButtonKind::Press;
    const bool toggle = e.button && e.button->kind == ScreenButtonKind::Toggle;
    const bool old = e.button && e.button->kind == ScreenButtonKind::Old;
    // Compares presence both ways, so a component the file has dropped fails just like one it has
    // added. Each button kind is recognised by a component that only its own case adds; the scale
    // popup would not do, as several features share it.
    if (has(static_cast<Engine::Image*>(nullptr)) != e.image.has_value() ||
        has(static_cast<TextLabel*>(nullptr)) != e.text.has_value() ||
        has(static_cast<UI_ButtonTransformScaleAnimationResponse*>(nullptr)) != press ||
        has(static_cast<UI_ToggleButton*>(nullptr)) != toggle ||
        has(static_cast<UI_OLD_Button*>(nullptr)) != old ||
        has(static_cast<Engine::CanvasGroup*>(nullptr)) != e.group.has_value() ||
        has(static_cast<Engine::RectMask*>(nullptr)) != e.mask ||
        has(static_cast<Engine::LayoutGroup*>(nullptr)) != e.layout.has_value() ||
        has(static_cast<Engine::ModelView*>(nullptr)) != e.model.has_value() ||
        has(static_cast<Engine::ScrollView*>(nullptr)) != e.scroll.has_value() ||
        has(static_cast<OnEnableScalePopup*>(nullptr)) != !e.popup.empty())
        return false;
    for (const ScreenElementData& child : e.children)
        if (!SameShape(built, child, object, count)) return false;
    return true;
}

bool ScreenBuilder::Restyle(const BuiltScreen& built, const ScreenData& data) const {
    std::size_t count = 0;
    const Engine::SceneObject* root = built.Root();
    // The count catches elements removed from the file: with five built and four of them still
    // listed, all four match, but 4 differs from 5. The whole check ends before the first Style
    // call, so a refusal leaves the screen untouched.
    if (!root || !SameShape(built, data.root, root, count) || count != built._elements.size()) return false;
    // Find can be dereferenced here because SameShape has just found every one of these names.
    ScreenLoader::ForEach(data.root, [&](const ScreenElementData& e) { Style(*built.Find(e.name), e); });
    if (built.Canvas()) built.Canvas()->sortOrder = data.order;
    return true;
}

} // namespace Morvane
