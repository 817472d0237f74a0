#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;
class Template;

// The game's models as the interface shows them: model views and model-icon sprites ask for a
// model by name, and get one instance of its template, made once on the interface's model layer
// (so the 3D view does not draw it) and kept out of sight. The source of templates is the game's
// (its model assets); without one, nothing is shown.
class UiModels : public SceneService {
public:
    using Source = std::function<std::shared_ptr<const Template>(std::string_view name)>;

    explicit UiModels(Scene& scene) : _scene(scene) {}
    static UiModels& Of(Scene& scene) { return scene.Service<UiModels>(); }

    void SetSource(Source source) { _source = std::move(source); }
    bool HasSource() const { return static_cast<bool>(_source); }
    std::shared_ptr<const Template> Find(std::string_view name) const;
    // The shared instance of the model `name` for icons; none when the source has no such model.
    const SceneObject* Icon(std::string_view name);
    // Puts an object and its whole tree on the interface's model layer.
    static void MoveToModelLayer(SceneObject& root);

private:
    struct Entry {
        std::string name;
        Ref<SceneObject> object;
    };
    Scene& _scene;
    Source _source;
    std::vector<Entry> _icons;
    Ref<SceneObject> _root;
};

} // namespace Engine
