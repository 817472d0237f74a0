#pragma once
#include "audio/DurationCurve.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class Template;
} // namespace Engine

namespace Morvane {

// The pooled template of one sound: an Audio with its AudioSource, AudioVolume, AudioFader and
// the strategies of its kind, all on the root.
class SoundTemplate {
public:
    enum class Kind {
        OneShot, // overlapping one-shots, the copy returns to its pool when silent (effects)
        Instant, // starts and stops at once, the copy returns to its pool when silent
        Fade,    // fades in and out, looping, kept by its user (music)
    };
    struct Desc {
        std::shared_ptr<const Engine::AudioClip> clip;
        float volume = 1.0f;
        Kind kind = Kind::OneShot;
        int limit = 8;
        std::shared_ptr<const DurationCurve> fade; // for Kind::Fade
    };

    static std::shared_ptr<const Engine::Template> Make(std::string name, Desc desc);
};

} // namespace Morvane
