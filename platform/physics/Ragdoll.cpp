/*
 * Holds two lists, parts (a body with its collider) and additional bodies, and flips both together
 * between following the animation and being simulated. Entries are handles resolved at each use,
 * so a body that is gone is skipped while its entry stays. The front part matters most, because
 * the on/off state is read from its collider.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace Engine {

void Ragdoll::AddPart(Rigidbody& body, Collider* collider) {
    // With no collider here either, the part is still added; FindBodies skips such a body instead.
    if (!collider) collider = body.Object().GetComponent<Collider>();
    _parts.push_back({Ref<Rigidbody>(body), Ref<Collider>(collider)});
}

void Ragdoll::AddAdditionalBody(Rigidbody& body) {
    _additional.emplace_back(body);
}

void Ragdoll::ClearParts() {
    _parts.clear();
    _additional.clear();
}

void Ragdoll::FindBodies() {
    std::vector<Rigidbody*> found;
    Object().GetComponentsInChildren(found, true);
    _parts.clear();
    for (Rigidbody* body : found) {
        Collider* collider = body->Object().GetComponent<Collider>();
        if (!collider) continue;
        body->Object().SetLayer(_layer);
        _parts.push_back({Ref<Rigidbody>(body), Ref<Collider>(collider)});
    }
    // Stable, so the other limbs keep hierarchy order: A, B, R with root R becomes R, A, B. A root
    // not among the parts changes nothing.
    if (Rigidbody* root = _root.Get())
        std::stable_partition(_parts.begin(), _parts.end(),
                              [root](const RagdollPart& p) { return p.body.Get() == root; });
}

void Ragdoll::Bodies(std::vector<Rigidbody*>& out) const {
    for (const RagdollPart& p : _parts)
        if (Rigidbody* body = p.body.Get()) out.push_back(body);
}

// A body in both lists is visited twice, and so pushed twice by AddForce.
template <typename F> void Ragdoll::ForEachBody(F&& apply) const {
    for (const RagdollPart& p : _parts)
        if (Rigidbody* body = p.body.Get()) apply(*body);
    for (const Ref<Rigidbody>& ref : _additional)
        if (Rigidbody* body = ref.Get()) apply(*body);
}

bool Ragdoll::IsRagdollEnabled() const {
    if (_parts.empty()) return false;
    const Collider* collider = _parts.front().collider.Get();
    return collider && collider->Enabled();
}

void Ragdoll::SetRagdollEnabled(bool on) {
    if (Animator* animator = _animator.Get()) animator->SetEnabled(!on);
    for (const RagdollPart& p : _parts) {
        if (Rigidbody* body = p.body.Get()) body->SetKinematic(!on);
        if (Collider* collider = p.collider.Get()) collider->SetEnabled(on);
    }
    for (const Ref<Rigidbody>& ref : _additional)
        if (Rigidbody* body = ref.Get()) body->SetKinematic(!on);
}

void Ragdoll::Enable(const glm::vec3& inheritedVelocity) {
    SetRagdollEnabled(true);
    // A body switched to dynamic starts from rest; the model's own speed is given back after.
    ForEachBody([&](Rigidbody& body) {
        body.SetVelocity(inheritedVelocity);
        body.SetAngularVelocity(glm::vec3(0.0f));
    });
}

void Ragdoll::AddForce(const glm::vec3& force, ForceMode mode) {
    // Each body gets the full force, not a share: 10 on five bodies totals 50.
    ForEachBody([&](Rigidbody& body) { body.AddForce(force, mode); });
}

} // namespace Engine
