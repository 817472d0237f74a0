/*
 * Hands out one shared, hidden instance per model name: the cached list is searched first, then
 * the template source is asked, and a new instance goes under a common root and onto the model
 * layer.
 */
#include "platform/ui/UiModels.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/UiCanvas.h"

namespace Engine {

std::shared_ptr<const Template> UiModels::Find(std::string_view name) const {
    return _source ? _source(name) : nullptr;
}

void UiModels::MoveToModelLayer(SceneObject& root) {
    root.SetLayer(UiCanvas::kUiModelLayer);
    for (SceneObject* child : root.Children())
        MoveToModelLayer(*child);
}

const SceneObject* UiModels::Icon(std::string_view name) {
    for (const Entry& e : _icons)
        if (e.name == name) return e.object.Get();
    const std::shared_ptr<const Template> recipe = Find(name);
    if (!recipe) {
        // A miss is stored too, with an empty reference, so later calls for that name end in the
        // loop above and do not ask the source again.
        _icons.push_back({std::string(name), {}});
        return nullptr;
    }
    if (!_root.Get()) {
        SceneObject& root = _scene.CreateObject("InterfaceModels");
        // Far below the world, so no physics query or camera ever meets them.
        root.SetLocalPosition({0.0f, -10000.0f, 0.0f});
        _root = &root;
    }
    SceneObject& object = _scene.Instantiate(*recipe, _root.Get());
    MoveToModelLayer(object);
    _icons.push_back({std::string(name), &object});
    return &object;
}

} // namespace Engine
