#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Rigidbody.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class Animator;
class Collider;

// One limb of a ragdoll: its physics body and the collider it touches the world with.
struct RagdollPart {
    Ref<Rigidbody> body;
    Ref<Collider> collider;
};

// Switches a model between animated and physics-driven: a set of bodies on child objects (the
// parts, root first) plus further bodies that follow the same switch.
//  - Off (animated): the animator runs, every body is kinematic (it follows its object), the
//    parts' colliders are disabled.
//  - On (physics): the animator is disabled, every body is dynamic (it falls, tumbles and places
//    its object), the parts' colliders are enabled.
// The parts are not jointed: each limb moves on its own under gravity and the pushes it gets.
class Ragdoll : public Component {
public:
    // The body's own collider (the first Collider on its object) when none is given.
    void AddPart(Rigidbody& body, Collider* collider = nullptr);
    void AddAdditionalBody(Rigidbody& body);
    void ClearParts();
    // The animator switched off while physics drives the model; none is fine.
    void SetAnimator(Animator* animator) { _animator = animator; }
    Animator* GetAnimator() const { return _animator.Get(); }
    // The body FindBodies puts first.
    void SetRoot(Rigidbody* root) { _root = root; }
    Rigidbody* Root() const { return _root.Get(); }
    // The scene layer FindBodies puts the parts' objects on.
    int PartLayer() const { return _layer; }
    void SetPartLayer(int layer) { _layer = layer; }

    // Makes a part of every body in this object and its children (inactive ones included) that
    // has a collider, in hierarchy order with the root's part first, and puts each part's object
    // on PartLayer(). Replaces the parts found or added before.
    void FindBodies();

    std::size_t PartCount() const { return _parts.size(); }
    const RagdollPart& Part(std::size_t index) const { return _parts[index]; }
    // The parts' bodies in order (those still alive), appended to `out`.
    void Bodies(std::vector<Rigidbody*>& out) const;
    Rigidbody* FirstBody() const { return _parts.empty() ? nullptr : _parts.front().body.Get(); }

    // On when the first part's collider is enabled; off with no parts.
    bool IsRagdollEnabled() const;
    void SetRagdollEnabled(bool on);
    // On, with every body starting at `inheritedVelocity` (the model's speed when it let go).
    void Enable(const glm::vec3& inheritedVelocity = glm::vec3(0.0f));
    // Off: the bodies stop where physics left them and follow their objects again.
    void Disable() { SetRagdollEnabled(false); }

    // Pushes every body, parts and additional ones (kinematic bodies ignore it).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

private:
    template <typename F> void ForEachBody(F&& apply) const;

    std::vector<RagdollPart> _parts;
    std::vector<Ref<Rigidbody>> _additional;
    Ref<Animator> _animator;
    Ref<Rigidbody> _root;
    int _layer = 0;
};

} // namespace Engine
