/*
 * Keeps sound templates by name, and swaps clips on the scene's sources while remembering each
 * swap by the old clip's name.
 */
#include "audio/SoundBank.h"

#include "platform/audio/AudioSource.h"

#include <vector>

namespace Morvane {

void SoundBank::Add(std::string name, std::shared_ptr<const Engine::Template> sound) {
    _sounds[std::move(name)] = std::move(sound);
}

const std::shared_ptr<const Engine::Template>& SoundBank::Find(std::string_view name) const {
    // A static empty pointer lets an unknown name return a valid reference.
    static const std::shared_ptr<const Engine::Template> none;
    const auto found = _sounds.find(name);
    return found == _sounds.end() ? none : found->second;
}

int SoundBank::ReplaceClip(std::string_view name, std::shared_ptr<const Engine::AudioClip> clip) {
    std::vector<Engine::AudioSource*> sources;
    _scene.FindObjectsOfType(sources, true);
    int changed = 0;
    for (Engine::AudioSource* source : sources)
        if (source->Clip() && source->Clip()->Name() == name) {
            source->SetClip(clip);
            ++changed;
        }
    // Moved only after the loop has handed out its copies, and recorded even when no source
    // matched.
    _replaced[std::string(name)] = std::move(clip);
    return changed;
}

// Null means no swap was recorded; a recorded swap to an empty clip gives a non-null result.
const std::shared_ptr<const Engine::AudioClip>* SoundBank::Replacement(std::string_view name) const {
    const auto found = _replaced.find(name);
    return found == _replaced.end() ? nullptr : &found->second;
}

} // namespace Morvane
