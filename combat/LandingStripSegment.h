#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/service/ObservableValue.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace Engine {
class MaterialPropertyBlock;
class Renderer;
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class ITextLabel;

// One segment of the boss landing strip, with a trigger volume on its object. The first limb of a
// thrown boss that enters it raises the shared multiplier to this segment's multiplier, unless the
// multiplier is already at least that high, so a boss bouncing back never lowers it.
class LandingStripSegment : public Engine::Component {
public:
    static constexpr const char* COLOR_PROPERTY = "_Color";

    // --- editor data
    bool showMultiplier = true;
    void SetMultiplierText(ITextLabel* text);
    ITextLabel* MultiplierText() const { return _multiplierText.Get(); }
    void SetMaterials(std::vector<Engine::Renderer*> renderers);
    // The shared multiplier value; without it the segment never raises anything.
    Engine::Ref<Engine::ObservableValue<int>> multiplierData;
    // Gives the height of the landing dust.
    Engine::Ref<Engine::SceneObject> dustPosition;
    // Pooled dust effect template; none shows no dust.
    std::shared_ptr<const Engine::Template> dustFx;

    // This segment's multiplier. The editor value only orders the segments: the strip renumbers
    // them 1..N before its first tick.
    int multiplier = 1;

    int Multiplier() const { return multiplier; }
    // Stores the multiplier and refreshes the label: "x{0}" when shown, hidden otherwise.
    void SetMultiplier(int value);

    // Tints every renderer of the segment: the block's "_Color" = colour, then the block is
    // assigned to each (renderers copy it, so one block serves every segment).
    void SetColor(Engine::MaterialPropertyBlock& block, const glm::vec4& color);

    // Raised when this segment raises the multiplier.
    Engine::Event<>& OnReached() { return _onReached; }

    void OnCreated() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void PlayDust(const glm::vec3& at);

    Engine::Ref<ITextLabel> _multiplierText;
    std::vector<Engine::Ref<Engine::Renderer>> _materials;
    Engine::Event<> _onReached;
};

} // namespace Morvane
