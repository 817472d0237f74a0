#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class SceneObject;

// A named recipe that builds an object tree: the build step adds children and components to the
// root it is given. Instantiating it (Scene::Instantiate) runs the creation hooks afterwards, as
// for any new object. Its identity lets pools recognise copies of the same template.
class Template {
public:
    using Build = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Build build);

    const std::string& Name() const { return _name; }
    std::uint32_t Id() const { return _id; }
    bool Valid() const { return static_cast<bool>(_build); }
    void BuildInto(SceneObject& root) const;

private:
    std::string _name;
    Build _build;
    std::uint32_t _id = 0;
};

} // namespace Engine
