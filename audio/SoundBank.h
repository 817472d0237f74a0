#pragma once
#include "platform/core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
class Template;
} // namespace Engine

namespace Morvane {

// The scene's sound templates by name ("gem", "shot", ...), so that templates built from data
// (a pickable, a weapon) find their sound when a copy is made. A name with no sound finds none
// and the thing stays silent.
class SoundBank : public Engine::SceneService {
public:
    explicit SoundBank(Engine::Scene& scene) : _scene(scene) {}
    static SoundBank& Of(Engine::Scene& scene) { return scene.Service<SoundBank>(); }

    void Add(std::string name, std::shared_ptr<const Engine::Template> sound);
    const std::shared_ptr<const Engine::Template>& Find(std::string_view name) const;
    std::size_t Count() const { return _sounds.size(); }

    // A sound's clip edited while the game runs (a designer's live reload): every source of the
    // scene playing the old one (pooled copies too) takes the new one at once, and copies made
    // later take it too (SoundTemplate asks for it here). Returns the sources changed.
    int ReplaceClip(std::string_view name, std::shared_ptr<const Engine::AudioClip> clip);
    // The clip that replaced a sound's own, or none.
    const std::shared_ptr<const Engine::AudioClip>* Replacement(std::string_view name) const;

private:
    Engine::Scene& _scene;
    std::map<std::string, std::shared_ptr<const Engine::Template>, std::less<>> _sounds;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>, std::less<>> _replaced;
};

} // namespace Morvane
