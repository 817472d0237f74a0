#pragma once
#include "data/sounds/SoundData.h"

#include <memory>

namespace Engine {
class AudioClip;
class Template;
} // namespace Engine

namespace Morvane {

// Makes what a sound file describes: the synthesised clip and the pooled sound template the game
// plays.
class SoundTemplateBuilder {
public:
    // The tone, with the second tone added at its delay; the same data gives the same samples.
    static std::shared_ptr<const Engine::AudioClip> Clip(const SoundData& data);
    static std::shared_ptr<const Engine::Template> Template(const SoundData& data);
};

} // namespace Morvane
