#pragma once
#include "data/animations/AnimationData.h"
#include "data/screens/ScreenData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class Scene;
class UiCanvas;
struct VectorSprite;
} // namespace Engine

namespace Morvane {

// A screen made from its file: a canvas of its own (drawn and given the pointer in the screen's
// order) with the element tree below it. Code binds to elements by name: Find, or Get<T> for a
// component, which notes a fault naming the screen and the element when it is missing.
class BuiltScreen {
public:
    Engine::SceneObject* Root() const { return _root; }
    Engine::UiCanvas* Canvas() const { return _canvas; }
    const std::string& Name() const { return _name; }
    Engine::SceneObject* Find(std::string_view name) const;
    template <typename T> T* Get(std::string_view name) {
        Engine::SceneObject* object = Find(name);
        T* found = object ? object->template GetComponent<T>() : nullptr;
        if (!found)
            _faults.push_back("screen " + _name + ": element \"" + std::string(name) + "\" " +
                              (object ? "has not what the game binds to it" : "is missing"));
        return found;
    }
    const std::vector<std::string>& Faults() const { return _faults; }
    // Applies one of the screen's states (by name); false for an unknown state.
    bool ApplyState(const ScreenData& data, std::string_view state) const;

private:
    friend class ScreenBuilder;
    std::string _name;
    Engine::SceneObject* _root = nullptr;
    Engine::UiCanvas* _canvas = nullptr;
    std::map<std::string, Engine::SceneObject*, std::less<>> _elements;
    std::vector<std::string> _faults;
};

// Builds screens into a scene from their data, with the sprites and animations they name.
class ScreenBuilder {
public:
    using SpriteLookup = std::function<std::shared_ptr<const Engine::VectorSprite>(std::string_view)>;
    using AnimationLookup = std::function<const AnimationData*(std::string_view)>;

    ScreenBuilder(SpriteLookup sprites, AnimationLookup animations)
        : _sprites(std::move(sprites)), _animations(std::move(animations)) {}
    BuiltScreen Build(Engine::Scene& scene, const ScreenData& data) const;
    // A designer's edit of a built screen, taken in place: when the file names the same elements
    // in the same tree with the same kinds, each element takes the file's rectangle, look and
    // animations (texts, fill amounts, what is shown and the groups stay as the game set them,
    // and so do the game's bindings). False, and nothing changed, when the tree itself differs.
    bool Restyle(const BuiltScreen& built, const ScreenData& data) const;

private:
    Engine::SceneObject& BuildElement(Engine::SceneObject& parent, const ScreenElementData& e,
                                      BuiltScreen& out) const;
    void Style(Engine::SceneObject& object, const ScreenElementData& e) const;
    static bool SameShape(const BuiltScreen& built, const ScreenElementData& e,
                          const Engine::SceneObject* parent, std::size_t& count);
    SpriteLookup _sprites;
    AnimationLookup _animations;
};

} // namespace Morvane
