#include "audio/SoundBank.h"

namespace Morvane {

void SoundBank::Add(std::string name, std::shared_ptr<const Engine::Template> sound) {
    _sounds[std::move(name)] = std::move(sound);
}

const std::shared_ptr<const Engine::Template>& SoundBank::Find(std::string_view name) const {
    static const std::shared_ptr<const Engine::Template> none;
    const auto found = _sounds.find(name);
    return found == _sounds.end() ? none : found->second;
}

} // namespace Morvane
