#pragma once
#include <memory>
#include <string>

namespace Engine {
class Template;
}

namespace Morvane {

// A collectable character or monster (a designer data asset). For now its display name and the
// template of the rider it stands for; the category, rarity, unlock modes and the saved unlock
// state come with the collection.
class Unlockable {
public:
    Unlockable() = default;
    explicit Unlockable(std::string name) : Name(std::move(name)) {}

    std::string Name = "Unlockable";
    // The roster entry ridden when this unlockable is equipped or ridden.
    std::shared_ptr<const Engine::Template> Prefab;
};

} // namespace Morvane
