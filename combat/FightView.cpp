/*
 * Moves the camera's view points each frame while the current rider has a fight under way.
 * OnUpdate finds the rider, its monster and the view matching the fight's camera state; Place then
 * sets where that view stands and looks from the two fighters' positions. Any missing link in that
 * chain leaves the views as they were.
 */
#include "combat/FightView.h"

#include "combat/Characters.h"
#include "combat/FightingState.h"
#include "combat/Monster.h"
#include "combat/Switchable.h"
#include "movement/CameraFollowPoint.h"
#include "movement/DefaultCamera.h"
#include "movement/Followable.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

namespace Morvane {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kLookHeight = 1.5f;
} // namespace

void FightView::OnUpdate() {
    const Characters* roster = Characters::Instance();
    const Switchable* rider = roster ? roster->Current() : nullptr;
    const FightingState* fight = rider ? rider->GetFightable() : nullptr;
    const Monster* monster = fight && fight->Fighting ? fight->Enemy.Get() : nullptr;
    if (!monster) return;

    // The view the camera takes in this fight: a Battle fight films from the centre line's view
    // when there is one, a tap battle from the rider's own.
    CameraFollowPoint* view = nullptr;
    const Placement* placement = nullptr;
    if (fight->State == CameraState::Battle) {
        const DefaultCamera* camera = DefaultCamera::Instance();
        const Followable* centre = camera ? camera->AnotherFollowable() : nullptr;
        const Followable* own = rider->GetFollowable();
        // The rider's own view is used only when there is no centre line; a centre line without a
        // Battle view places nothing.
        view = centre ? centre->Battle() : own ? own->Battle() : nullptr;
        placement = &battle;
    } else if (fight->State == CameraState::EnemyTap) {
        const Followable* own = rider->GetFollowable();
        view = own ? own->EnemyTap() : nullptr;
        placement = &tapBattle;
    }
    // A view is only found in branches that also set the placement, so testing it first guards the
    // dereference.
    if (view && placement->enabled)
        Place(*placement, *view, rider->Object().Position(), monster->Object().Position());
}

void FightView::Place(const Placement& placement, CameraFollowPoint& view, const glm::vec3& rider,
                      const glm::vec3& monster) {
    glm::vec3 back = rider - monster; // from the monster towards the rider, on the ground
    back.y = 0.0f;
    // Fighters less than 0.001 apart on the ground give no direction, and normalizing a zero
    // vector would give NaN positions.
    if (glm::dot(back, back) < 1e-6f) return;
    back = glm::normalize(back);
    // With the rider at the origin and the monster at (0, 0, 10), back is (0, 0, -1) and side (-1,
    // 0, 0); the tap offset (2.5, 4, 7) puts the stand at (-2.5, 4, -7) and the look point at (0,
    // 1.5, 5).
    const glm::vec3 side = glm::cross(kUp, back);
    const glm::vec3& offset = placement.offset;
    if (Engine::SceneObject* stand = view.Transform())
        stand->SetPosition(rider + side * offset.x + kUp * offset.y + back * offset.z);
    if (Engine::SceneObject* look = view.LookAt())
        look->SetPosition(rider + (monster - rider) * placement.lookShare + kUp * kLookHeight);
}

} // namespace Morvane
