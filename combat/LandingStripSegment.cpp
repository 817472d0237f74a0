/*
 * Shows a segment's multiplier on its label and, when a monster with a ragdoll enters the trigger,
 * lifts the shared multiplier to it. A successful entry raises the event, stores the new value and
 * plays pooled dust at the body; an entry that fails a check changes nothing.
 */
#include "combat/LandingStripSegment.h"

#include "combat/DefaultMonster.h"
#include "flow/ITextLabel.h"
#include "flow/ObjectPools.h"
#include "flow/Poolable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Ragdoll.h"
#include "platform/render/MaterialOverrides.h"
#include "platform/render/ParticleSystem.h"

#include <string>

namespace Morvane {

void LandingStripSegment::SetMultiplierText(ITextLabel* text) {
    _multiplierText = text;
}

void LandingStripSegment::SetMaterials(std::vector<Engine::Renderer*> renderers) {
    _materials.clear();
    for (Engine::Renderer* renderer : renderers)
        _materials.emplace_back(renderer);
}

void LandingStripSegment::OnCreated() {
    SetMultiplier(multiplier);
}

void LandingStripSegment::SetMultiplier(int value) {
    multiplier = value;
    ITextLabel* text = _multiplierText.Get();
    // The label interface gives no access to a scene object, so the cast finds the component
    // behind it. A label that is no component still gets its text but cannot be switched on or
    // off.
    auto* label = dynamic_cast<Engine::Component*>(text);
    if (showMultiplier) {
        if (label) label->Object().SetActive(true);
        if (text) text->SetText("x" + std::to_string(value));
    } else if (label) {
        label->Object().SetActive(false);
    }
}

void LandingStripSegment::SetColor(Engine::MaterialPropertyBlock& block, const glm::vec4& color) {
    block.SetColor(COLOR_PROPERTY, color);
    for (const Engine::Ref<Engine::Renderer>& renderer : _materials)
        if (Engine::Renderer* r = renderer.Get()) r->SetPropertyBlock(block);
}

void LandingStripSegment::OnTriggerEnter(Engine::Collider& other) {
    DefaultMonster* monster = other.Object().GetComponentInParent<DefaultMonster>();
    if (!monster) return;
    Engine::Ragdoll* ragdoll = monster->Object().GetComponentInChildren<Engine::Ragdoll>(true);
    Engine::ObservableValue<int>* shared = multiplierData.Get();
    if (!ragdoll || !shared) return;
    // Equal counts as reached: with the shared value at 4, segments 3 and 4 do nothing and segment
    // 5 sets 5. Further limbs of the same body therefore stop here.
    if (shared->Get() >= multiplier) return;

    // Raised before the value is stored, so listeners still read the old shared multiplier.
    _onReached.Raise();
    shared->Set(multiplier);
    const Engine::Rigidbody* first = ragdoll->FirstBody();
    // The dust follows the ragdoll's first body, or the collider that entered if there is none;
    // only its height comes from the marker.
    glm::vec3 at = first ? first->Object().Position() : other.Object().Position();
    if (const Engine::SceneObject* dust = dustPosition.Get()) at.y = dust->Position().y;
    PlayDust(at);
}

void LandingStripSegment::PlayDust(const glm::vec3& at) {
    const Engine::Template* fx = dustFx.get();
    if (!fx) return;
    Poolable* dust = ObjectPools::Of(GetScene()).Take<Poolable>(*fx);
    if (!dust) return;
    dust->Object().SetPosition(at);
    if (auto* particles = dust->Object().GetComponentInChildren<Engine::ParticleSystem>(true))
        particles->Play(true);
}

} // namespace Morvane
