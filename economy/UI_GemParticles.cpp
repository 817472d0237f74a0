/*
 * Simulates a burst of gem particles in canvas units and shows each one with a reused interface
 * image. Play adds particles at the element's centre, and each late update runs Step and then
 * Show; an attractor turns their free flight into a pull. The live particles are the first
 * `_alive` entries of the array and particle i is shown by image i, so an image may pass to
 * another particle when earlier ones expire.
 */
#include "economy/UI_GemParticles.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Morvane {

void UI_GemParticles::SetLook(Engine::SceneObject* parent, std::shared_ptr<const Engine::VectorSprite> sprite,
                              Engine::UiCanvas* canvas) {
    _parent = parent;
    _canvas = canvas;
    _sprite = std::move(sprite);
}

void UI_GemParticles::Play() {
    if (!_seeded) {
        _random.Seed(_seed); // its own draws: the run's random course is left as it is
        _seeded = true;
    }
    // The layout is brought up to date first, because the burst starts from this element's
    // rectangle.
    if (Engine::UiCanvas* canvas = _canvas.Get()) canvas->Layout();
    glm::vec2 centre{0.0f};
    if (const Engine::RectTransform* rect = Object().GetComponent<Engine::RectTransform>())
        centre = rect->Rect().min + rect->Rect().Size() * 0.5f;
    // A new burst joins the particles still alive and is cut to the room left: with 10 places
    // free, a count of 25 makes 10.
    const int count = std::clamp(_count, 0, MAX_PARTICLES - _alive);
    for (int i = 0; i < count; ++i) {
        Particle& p = _particles[static_cast<std::size_t>(_alive++)];
        const float angle = _random.Range(0.0f, 6.2831853f);
        const float speed = _random.Range(_speedMin, _speedMax);
        p.position = centre;
        p.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
        p.startLifetime = p.remainingLifetime = _random.Range(_lifetimeMin, _lifetimeMax);
        p.size = _random.Range(_sizeMin, _sizeMax);
    }
    Show();
}

void UI_GemParticles::Clear() {
    _alive = 0;
    // With nothing alive, Show only switches off the images left from the last time.
    Show();
}

void UI_GemParticles::AddInfluence(const UI_Attractor& attractor) {
    // One attractor acts at a time, the latest replacing the one before. It is only read here,
    // through its const Field.
    _attractor = const_cast<UI_Attractor*>(&attractor);
}

void UI_GemParticles::RemoveAllInfluences() {
    _attractor = nullptr;
}

void UI_GemParticles::OnDisabled() {
    // Nothing of a burst is left on screen once its element is gone.
    _alive = 0;
    Show();
}

void UI_GemParticles::OnLateUpdate() {
    if (_alive == 0) return;
    Step(DeltaTime());
    Show();
}

void UI_GemParticles::Step(float dt) {
    // The expired go first, keeping the order of the rest (a burst counts its particles by index).
    int kept = 0;
    for (int i = 0; i < _alive; ++i)
        if (_particles[static_cast<std::size_t>(i)].remainingLifetime > 0.0f)
            _particles[static_cast<std::size_t>(kept++)] = _particles[static_cast<std::size_t>(i)];
    _alive = kept;
    const UI_Attractor* attractor = _attractor.Get();
    const UI_Attractor::ForceField field = attractor ? attractor->Field() : UI_Attractor::ForceField{};
    // Exponential decay makes the loss of speed independent of the frame rate: two steps of dt / 2
    // keep as much as one step of dt.
    const float keep = std::exp(-_drag * dt);
    for (Particle& p : Particles()) {
        if (!attractor) {
            // This may fall to zero or below; the particle is still passed to Show once and
            // dropped at the start of the next Step.
            p.remainingLifetime -= dt;
            p.velocity *= keep;
            p.position += p.velocity * dt;
            continue;
        }
        const glm::vec2 toField = field.position - p.position;
        const float distance = glm::length(toField);
        // Already at the centre: there is no direction left, and the division below would be by
        // zero.
        if (distance <= 0.0f) continue;
        const glm::vec2 wanted = toField / distance * field.speed;
        // Moves the velocity a share of the way to the wanted one: a turn of 7 and a dt of 0.02
        // give 0.14. The cap at 1 stops a long frame from overshooting it.
        p.velocity += (wanted - p.velocity) * std::min(1.0f, field.turn * dt);
        const float step = glm::length(p.velocity) * dt;
        // Fast particles would step over the attractor: one that reaches it stops there.
        if (step >= distance)
            p.position = field.position;
        else
            p.position += p.velocity * dt;
    }
}

// Makes the image on first use and keeps it under its index for later particles. Null when it has
// yet to be made and there is no parent to hold it.
Engine::SceneObject* UI_GemParticles::Image(int index) {
    Engine::Ref<Engine::SceneObject>& ref = _images[static_cast<std::size_t>(index)];
    if (Engine::SceneObject* object = ref.Get()) return object;
    Engine::SceneObject* parent = _parent.Get();
    if (!parent) return nullptr;
    Engine::RectTransform& rect = Engine::AddElement(*parent, "GemParticle");
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.ignoreLayout = true;
    Engine::Image& image = rect.Object().AddComponent<Engine::Image>(glm::vec4(1.0f));
    image.SetSprite(_sprite);
    image.preserveAspect = true;
    ref = &rect.Object();
    return &rect.Object();
}

void UI_GemParticles::Show() {
    const Engine::SceneObject* parent = _parent.Get();
    const Engine::RectTransform* parentRect =
        parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    const glm::vec2 origin = parentRect ? parentRect->Rect().min : glm::vec2(0.0f);
    for (int i = 0; i < _alive; ++i) {
        Engine::SceneObject* object = Image(i);
        if (!object) break;
        if (!object->ActiveSelf()) object->SetActive(true);
        const Particle& p = _particles[static_cast<std::size_t>(i)];
        if (Engine::RectTransform* rect = object->GetComponent<Engine::RectTransform>()) {
            // Positions are in canvas units but the image is anchored at the parent's (0, 0), so
            // the parent's corner is taken off.
            rect->anchoredPosition = p.position - origin;
            rect->size = glm::vec2(p.size);
        }
        // Fading over the last third of its life, unless it is being drawn in.
        const float life = p.startLifetime > 0.0f ? p.remainingLifetime / p.startLifetime : 1.0f;
        // With a third of its life or more left the clamp gives 1; with a sixth left, alpha is
        // 0.5.
        const float alpha = _attractor ? 1.0f : std::clamp(life * 3.0f, 0.0f, 1.0f);
        if (Engine::Image* image = object->GetComponent<Engine::Image>(); image && image->Color().a != alpha)
            image->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, alpha));
    }
    // Only images shown last time and no longer needed are switched off: going from 12 particles
    // to 9 hides images 9 to 11.
    for (int i = _alive; i < _shown; ++i)
        if (Engine::SceneObject* object = _images[static_cast<std::size_t>(i)].Get();
            object && object->ActiveSelf())
            object->SetActive(false);
    _shown = _alive;
}

} // namespace Morvane
