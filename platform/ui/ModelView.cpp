/*
 * Keeps one template instance as a child of the element, turns its yaw each update and queues it
 * for drawing in the element's rectangle.
 */
#include "platform/ui/ModelView.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiModels.h"

#include <cmath>

namespace Engine {

void ModelView::SetModel(const std::shared_ptr<const Template>& recipe) {
    if (SceneObject* old = _model.Get()) GetScene().Destroy(*old);
    // Cleared before the early return, so an empty recipe leaves no model to draw.
    _model = nullptr;
    if (!recipe) return;
    SceneObject& model = GetScene().Instantiate(*recipe, &Object());
    UiModels::MoveToModelLayer(model);
    _model = &model;
}

void ModelView::OnUpdate() {
    // Unscaled time keeps the model turning whatever the game's time scale; 350 plus 20 degrees
    // wraps to 10.
    _yaw = std::fmod(_yaw + turnSpeed * GetScene().GetTime().UnscaledDeltaTime(), 360.0f);
}

void ModelView::OnDestroyed() {
    Graphic::OnDestroyed();
}

void ModelView::Populate(UiDrawContext& context, const RectTransform& rect) const {
    const SceneObject* model = _model.Get();
    if (!model) return;
    const glm::vec4 c = Color();
    const std::uint32_t shade = silhouette ? PackColor({c.r, c.g, c.b, c.a * context.alpha}) : 0u;
    context.list.Model(*model, context.toScreen.Bounds(rect.Rect()), _yaw, pitch, shade);
}

} // namespace Engine
