#pragma once
#include "platform/render/MeshShape.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

namespace Engine {
class Material;
class SceneObject;
} // namespace Engine

namespace Morvane {

// The look of an asset's visual until models exist: a renderer tinted with the file's colour, drawn
// as a simple solid. Every copy of a template shares the template's material.
class AssetVisuals {
public:
    static std::shared_ptr<Engine::Material> Tint(std::string_view name, const glm::vec4& color);
    // The solid a model name stands for ("box", "sphere", "capsule", "cylinder", "plane"), else
    // `fallback`: any other name is a model still to come.
    static Engine::MeshKind Shape(std::string_view model, Engine::MeshKind fallback);
    static void AddRenderer(Engine::SceneObject& visual, const std::shared_ptr<Engine::Material>& material,
                            Engine::MeshKind shape);
    // A hit flashes every part of a fighter's model: a response on each renderer below `model`
    // turns its base colour white and back to its own over a short moment. The fighter's
    // Damageable is found above the parts.
    static void AddHitFlash(Engine::SceneObject& model);
};

} // namespace Morvane
