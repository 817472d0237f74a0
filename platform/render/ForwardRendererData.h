#pragma once
#include "platform/core/Scene.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One effect of the render pipeline that the window draws on top of the plain scene; the game
// switches it on and off through `active`.
class RenderFeature {
public:
    explicit RenderFeature(std::string name) : _name(std::move(name)) {}
    virtual ~RenderFeature() = default;
    RenderFeature(const RenderFeature&) = delete;
    RenderFeature& operator=(const RenderFeature&) = delete;

    const std::string& Name() const { return _name; }
    bool active = true;

private:
    std::string _name;
};

// Underwater light: a moving net of bright lines that the waves above focus on the ground, the
// road and whatever lies low on them, fading out above `surface` + `fadeHeight`.
class WaterCausticsFeature : public RenderFeature {
public:
    WaterCausticsFeature() : RenderFeature("WaterCaustics") {}

    glm::vec3 color{0.62f, 0.9f, 1.0f}; // the light's colour, added where the lines cross a face
    float strength = 0.42f;             // how bright the lines are at their brightest
    float cellSize = 3.5f;              // world units across one cell of the net
    float speed = 0.8f;                 // how fast the net ripples
    float surface = 0.0f;               // world height of the ground the light falls on
    float fadeHeight = 3.0f;            // above the surface by this much, no light is left
};

// The renderer settings of the scene's render pipeline: the list of its features, in the order the
// window applies them. One per scene.
class ForwardRendererData : public SceneService {
public:
    explicit ForwardRendererData(Scene&) {}
    static ForwardRendererData& Of(Scene& scene) { return scene.Service<ForwardRendererData>(); }

    template <typename T> T& Add() {
        auto feature = std::make_unique<T>();
        T& added = *feature;
        _features.push_back(std::move(feature));
        return added;
    }
    // The first feature that is a T, or none.
    template <typename T> T* Find() const {
        for (const std::unique_ptr<RenderFeature>& feature : _features)
            if (T* found = dynamic_cast<T*>(feature.get())) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<RenderFeature>>& Features() const { return _features; }

private:
    std::vector<std::unique_ptr<RenderFeature>> _features;
};

} // namespace Engine
