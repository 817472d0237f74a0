#pragma once
#include "flow/ITextLabel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace Engine {
class SceneObject;
class WorldLabel;
} // namespace Engine

namespace Morvane {

// A label the game drives like any canvas text, shown in the world: it forwards its text and
// colour to the Engine::WorldLabel on its object (the one given, else the object's own), which the
// window draws over the 3D view. Hiding the object hides the text.
class WorldTextLabel : public Engine::Component, public ITextLabel {
public:
    // A child of `parent` named `name` at local `position` with a world label of pixel height
    // `size` and this label driving it. The course's labels stand in rows (the strip's segments,
    // the tap markers), so they show only within READ_DISTANCE of the camera: farther off a row
    // would run together into one smudge of digits.
    static constexpr float READ_DISTANCE = 60.0f;
    static WorldTextLabel& AddTo(Engine::SceneObject& parent, const char* name, const glm::vec3& position,
                                 float size, const glm::vec4& color = glm::vec4(1.0f));

    // --- editor data
    void SetLabel(Engine::WorldLabel* label);

    void SetText(std::string_view text) override;
    glm::vec4 Color() const override;
    void SetColor(const glm::vec4& color) override;

    Engine::WorldLabel* Label() const;

private:
    mutable Engine::Ref<Engine::WorldLabel> _label;
};

} // namespace Morvane
