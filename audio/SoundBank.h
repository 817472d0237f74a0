#pragma once
#include "platform/core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Template;
}

namespace Morvane {

// The scene's sound templates by name ("gem", "shot", ...), so that templates built from data
// (a pickable, a weapon) find their sound when a copy is made. A name with no sound finds none
// and the thing stays silent.
class SoundBank : public Engine::SceneService {
public:
    explicit SoundBank(Engine::Scene&) {}
    static SoundBank& Of(Engine::Scene& scene) { return scene.Service<SoundBank>(); }

    void Add(std::string name, std::shared_ptr<const Engine::Template> sound);
    const std::shared_ptr<const Engine::Template>& Find(std::string_view name) const;
    std::size_t Count() const { return _sounds.size(); }

private:
    std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>> _sounds;
};

} // namespace Morvane
