/*
 * Flies pooled icons from a pickup's place on screen to its counter and holds the gems back on
 * that counter until they land. Collect checks that the flight can be shown, takes an icon and
 * starts it; OnUpdate moves it, and Arrive frees it, lands its gems and raises the event. An
 * amount given to Hold has to come back through Land, in Arrive or in OnDestroyed, or the counter
 * would go on showing too little.
 */
#include "economy/UI_Collector.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

#include <algorithm>

namespace Morvane {

namespace {
// Quick at first, settling into the counter.
float FlightEaseOut(float t) {
    // A cubic ease-out: at t = 0.5, u is 0.5 and the result is 1 - 0.125 = 0.875, so half the time
    // covers seven eighths of the way.
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}
} // namespace

void UI_Collector::SetScreen(Engine::SceneObject* parent, Engine::UiCanvas* canvas, Engine::Camera* camera) {
    _parent = parent;
    _canvas = canvas;
    _camera = camera;
}

void UI_Collector::SetGem(std::shared_ptr<const Engine::VectorSprite> icon, Engine::SceneObject* target) {
    _sprites[static_cast<int>(Kind::Gem)] = std::move(icon);
    _targets[static_cast<int>(Kind::Gem)] = target;
}

void UI_Collector::SetBullet(std::shared_ptr<const Engine::VectorSprite> icon, Engine::SceneObject* target,
                             Engine::SceneObject* parent, Engine::UiCanvas* canvas) {
    _sprites[static_cast<int>(Kind::Bullet)] = std::move(icon);
    _targets[static_cast<int>(Kind::Bullet)] = target;
    _bulletParent = parent;
    _bulletCanvas = canvas;
}

int UI_Collector::InFlight() const {
    return static_cast<int>(
        std::count_if(_icons.begin(), _icons.end(), [](const Icon& i) { return i.moving; }));
}

void UI_Collector::Collect(Kind kind, const glm::vec3& worldPosition, int gems) {
    const int k = static_cast<int>(kind);
    Engine::SceneObject* target = _targets[k].Get();
    // A bullet flies over its own screen only if one is set. The canvas is chosen separately, so a
    // bullet screen without one uses the shared canvas.
    const bool own = kind == Kind::Bullet && _bulletParent.Get();
    Engine::SceneObject* parent = own ? _bulletParent.Get() : _parent.Get();
    const Engine::UiCanvas* canvas = own && _bulletCanvas.Get() ? _bulletCanvas.Get() : _canvas.Get();
    const Engine::Camera* camera = _camera.Get();
    // A hidden counter shows no flight (the balance changes all the same).
    if (!target || !target->ActiveInHierarchy() || !parent || !parent->ActiveInHierarchy() || !canvas ||
        !camera)
        return;
    const Engine::RectTransform* targetRect = target->GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* parentRect = parent->GetComponent<Engine::RectTransform>();
    if (!targetRect || !parentRect) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
    if (screen.z <= 0.0f) return; // behind the camera: nowhere on screen to start from
    // Taken only after the other checks have passed, because Take may switch the icon's object on.
    Icon* icon = Take(kind, parent);
    if (!icon) return;
    // Icons are anchored at the parent's (0, 0), so both ends of the flight are measured from its
    // minimum corner.
    const glm::vec2 origin = parentRect->Rect().min;
    icon->from = canvas->ScreenToCanvas(glm::vec2(screen)) - origin;
    icon->to = targetRect->Rect().min + targetRect->Rect().Size() * 0.5f - origin;
    icon->t = 0.0f;
    icon->moving = true;
    icon->gems = kind == Kind::Gem ? std::max(gems, 0) : 0;
    if (UI_Currency<CurrencyGems>* counter = _gemCounter.Get(); counter && icon->gems > 0)
        counter->Hold(icon->gems);
    ++_sent[k];
    // Placed at once, so that a reused icon does not show where its last flight ended.
    Place(*icon, 0.0f);
}

// Reuses a resting icon of the same kind, since its sprite was fixed when it was made, or adds one
// while the pool has room. Null when the pool is full and no icon of this kind is at rest, even if
// one of the other kind is.
UI_Collector::Icon* UI_Collector::Take(Kind kind, Engine::SceneObject* parent) {
    const int k = static_cast<int>(kind);
    Icon* free = nullptr;
    for (Icon& icon : _icons)
        if (!icon.moving && icon.object && icon.kind == kind) {
            free = &icon;
            break;
        }
    if (!free) {
        if (static_cast<int>(_icons.size()) >= MAX_ICONS) return nullptr;
        _icons.reserve(MAX_ICONS); // once: `free` below stays valid, and so do later flights
        Engine::SceneObject& object =
            GetScene().CreateObject(kind == Kind::Gem ? "FlyingGem" : "FlyingBullet", parent);
        Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.size = glm::vec2(ICON_SIZE);
        rect.ignoreLayout = true;
        Engine::Image& image = object.AddComponent<Engine::Image>(glm::vec4(1.0f));
        image.SetSprite(_sprites[k]);
        image.preserveAspect = true;
        _icons.push_back(Icon{&object, kind});
        free = &_icons.back();
    }
    if (Engine::SceneObject* object = free->object.Get(); object && !object->ActiveSelf())
        object->SetActive(true);
    return free;
}

void UI_Collector::Place(Icon& icon, float k) {
    Engine::SceneObject* object = icon.object.Get();
    Engine::RectTransform* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchoredPosition = icon.from + (icon.to - icon.from) * FlightEaseOut(k);
}

void UI_Collector::Arrive(Icon& icon) {
    icon.moving = false;
    if (Engine::SceneObject* object = icon.object.Get(); object && object->ActiveSelf())
        object->SetActive(false);
    if (UI_Currency<CurrencyGems>* counter = _gemCounter.Get(); counter && icon.gems > 0)
        counter->Land(icon.gems);
    icon.gems = 0;
    ++_arrived[static_cast<int>(icon.kind)];
    // Raised last, when the icon is already free and its gems are landed, so a listener that
    // starts another pickup may reuse this very icon.
    _onArrived.Raise(icon.kind);
}

void UI_Collector::OnUpdate() {
    const float dt = DeltaTime();
    for (Icon& icon : _icons) {
        if (!icon.moving) continue;
        // An icon whose screen went away mid-flight arrives at once: it still counts.
        const Engine::SceneObject* object = icon.object.Get();
        if (!object || !object->ActiveInHierarchy()) {
            Arrive(icon);
            continue;
        }
        // `t` is the share of the flight done: at the default 0.55 seconds, a frame of 0.055 adds
        // 0.1. A duration of zero or less lands the icon on its first update.
        icon.t += _duration > 0.0f ? dt / _duration : 1.0f;
        if (icon.t >= 1.0f) {
            Place(icon, 1.0f);
            Arrive(icon);
        } else {
            Place(icon, icon.t);
        }
    }
}

void UI_Collector::OnDestroyed() {
    // Nothing stays held back on the counter for icons that will never land.
    if (UI_Currency<CurrencyGems>* counter = _gemCounter.Get())
        for (Icon& icon : _icons)
            if (icon.moving) counter->Land(icon.gems);
    // With the amounts cleared, an Arrive after this point could not land the same gems twice.
    for (Icon& icon : _icons)
        icon.gems = 0;
}

} // namespace Morvane
