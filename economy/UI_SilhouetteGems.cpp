/*
 * Starts a gem burst towards an attractor and turns its catches into silhouette fill. Both Play
 * overloads store the target and the percentage, then share Start, which sets up the attraction
 * and plays it. Its catches come back through Caught.
 */
#include "economy/UI_SilhouetteGems.h"

#include "combat/PooledSound.h"
#include "economy/GemAttraction.h"
#include "economy/UI_Attractor.h"
#include "economy/UI_GemParticles.h"
#include "meta/UI_UnlockableSilhouette.h"
#include "meta/Unlockable.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Morvane {

void UI_SilhouetteGems::Play(UI_UnlockableSilhouette* silhouette, std::int32_t distribution) {
    _silhouette = silhouette;
    _distribution = distribution;
    _attractor = silhouette ? silhouette->Attractor() : nullptr;
    // Stays 0 without a silhouette or unlockable, in which case the gems fly without adding any
    // fill.
    _percentage = silhouette && silhouette->Unlockable
                      ? silhouette->Unlockable->GetPercentage(static_cast<int>(distribution))
                      : 0.0f;
    Start();
}

void UI_SilhouetteGems::Play(UI_Attractor* attractor, float percentage) {
    // Drops the silhouette of an earlier use; otherwise Caught would go on filling it.
    _silhouette = nullptr;
    _distribution = 0;
    _attractor = attractor;
    _percentage = percentage;
    Start();
}

void UI_SilhouetteGems::Start() {
    GemAttraction* attraction = _attraction.Get();
    if (!attraction) return;
    if (_audio) PlayPooledSound(GetScene(), *_audio);
    attraction->_catchDistance = CATCH_DISTANCE;
    attraction->SetAttractor(_attractor.Get());
    attraction->SetSound(_audio);
    // Sound and callback are in place before Play, so the first catch already finds them.
    attraction->SetOnCaught([this](int sharedAmong) { Caught(sharedAmong); });
    attraction->Play(_waitAmount);
}

void UI_SilhouetteGems::Caught(int sharedAmong) {
    // With a percentage of 0.3 shared among 6, each catch adds 0.05 and six catches add the full
    // 0.3. The check on sharedAmong also prevents a division by zero.
    if (UI_UnlockableSilhouette* silhouette = _silhouette.Get(); silhouette && sharedAmong > 0)
        silhouette->AddPercentage(_percentage / static_cast<float>(sharedAmong));
}

void UI_SilhouetteGems::Position(Engine::SceneObject* parent) {
    Engine::SceneObject& self = Object();
    // The parent comes first because the local values below are relative to it. They put the burst
    // at the parent's origin, at unit scale and unrotated (the quaternion's first argument is w).
    self.SetParent(parent, false);
    self.SetLocalPosition(glm::vec3(0.0f));
    self.SetLocalScale(glm::vec3(1.0f));
    self.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void UI_SilhouetteGems::Stop() {
    if (GemAttraction* attraction = _attraction.Get()) attraction->Stop();
}

// The object is pooled, so particles left from its last use are cleared before it appears again.
void UI_SilhouetteGems::OnEnabled() {
    if (GemAttraction* attraction = _attraction.Get())
        if (UI_GemParticles* particles = attraction->Particles()) particles->Clear();
}

void UI_SilhouetteGems::OnDisabled() {
    Stop();
}

// The attraction may outlive this component: it must not call back into it.
void UI_SilhouetteGems::OnDestroyed() {
    if (GemAttraction* attraction = _attraction.Get()) attraction->SetOnCaught({});
}

} // namespace Morvane
