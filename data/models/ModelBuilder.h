#pragma once
#include "data/models/ModelData.h"

#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
class SceneObject;
} // namespace Engine

namespace Morvane {

// The colours an asset paints a model with. The accent, dark and light slots follow from the body
// colour, so a designer names one colour and the model still reads in several tones.
struct ModelPalette {
    glm::vec4 body{1.0f};
    glm::vec4 accent{1.0f};
    glm::vec4 dark{1.0f};
    glm::vec4 light{1.0f};

    // `accent` as given, else a neighbouring hue of the body colour, a little deeper (a darker
    // shade for a grey body, which has no hue to turn).
    static ModelPalette From(const glm::vec4& body, const std::optional<glm::vec4>& accent = std::nullopt);
    const glm::vec4& Of(ModelColorSlot slot) const;
};

// A model ready to build for one asset: its parts with one material per colour they use, made
// once and shared by every copy of the asset's template.
class ModelLook {
public:
    // `materialName` prefixes the materials' names ("<name> body", "<name> accent", ...).
    static std::shared_ptr<const ModelLook> Make(const ModelData& model, const ModelPalette& palette,
                                                 std::string_view materialName);

    // One child of `parent` per part, named after it, placed, turned and sized as the model says,
    // with a renderer of the part's colour.
    void Build(Engine::SceneObject& parent) const;

    const ModelData& Model() const { return _model; }
    // The material of part i.
    const std::shared_ptr<Engine::Material>& MaterialOf(std::size_t part) const { return _materials[part]; }

private:
    ModelData _model;
    std::vector<std::shared_ptr<Engine::Material>> _materials;
};

} // namespace Morvane
