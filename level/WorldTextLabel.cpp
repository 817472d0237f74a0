/*
 * Adapts a world-space label to the text label interface: text and colour calls go through
 * Label(), which finds the target on first need and remembers it. AddTo builds the whole set,
 * object, world label and adapter, in one call.
 */
#include "level/WorldTextLabel.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldLabel.h"

namespace Morvane {

WorldTextLabel& WorldTextLabel::AddTo(Engine::SceneObject& parent, const char* name,
                                      const glm::vec3& position, float size, const glm::vec4& color) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    object.SetLocalPosition(position);
    auto& label = object.AddComponent<Engine::WorldLabel>("", color, size);
    label.maxDistance = READ_DISTANCE;
    auto& text = object.AddComponent<WorldTextLabel>();
    // Linked directly, so Label() has no search to do for labels built here.
    text.SetLabel(&label);
    return text;
}

void WorldTextLabel::SetLabel(Engine::WorldLabel* label) {
    _label = label;
}

Engine::WorldLabel* WorldTextLabel::Label() const {
    // The reference is mutable so that const readers such as Color() can fill it; while it is
    // empty, each call searches again.
    if (!_label) _label = Object().GetComponent<Engine::WorldLabel>();
    return _label.Get();
}

void WorldTextLabel::SetText(std::string_view text) {
    if (Engine::WorldLabel* label = Label()) label->SetText(text);
}

glm::vec4 WorldTextLabel::Color() const {
    const Engine::WorldLabel* label = Label();
    // White stands in when there is no label.
    return label ? label->Color() : glm::vec4(1.0f);
}

void WorldTextLabel::SetColor(const glm::vec4& color) {
    if (Engine::WorldLabel* label = Label()) label->SetColor(color);
}

} // namespace Morvane
