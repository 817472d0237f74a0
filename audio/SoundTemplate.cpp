/*
 * Builds the template of one sound as a recipe that is run on the root of a copy. It adds the
 * source first, then the volume, fader and play and stop strategies that point at it, and last the
 * Audio that ties them together. The clip is looked up when a copy is made, not when the template
 * is.
 */
#include "audio/SoundTemplate.h"

#include "audio/Audio.h"
#include "audio/AudioFader.h"
#include "audio/AudioPlay.h"
#include "audio/AudioStop.h"
#include "audio/AudioVolume.h"
#include "audio/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

#include <algorithm>

namespace Morvane {

std::shared_ptr<const Engine::Template> SoundTemplate::Make(std::string name, Desc desc) {
    // The name is the key for a later Replacement; a null clip gives an empty one.
    const std::string clipName = desc.clip ? desc.clip->Name() : std::string();
    // Captured by value, since the recipe outlives this call: the template keeps the clip and fade
    // curve alive.
    return std::make_shared<const Engine::Template>(
        std::move(name), [desc, clipName](Engine::SceneObject& root) {
            const bool fades = desc.kind == Kind::Fade;
            // A clip a designer edited since the template was made sounds in the copy.
            const auto* replaced = SoundBank::Of(root.GetScene()).Replacement(clipName);
            auto& source =
                root.AddComponent<Engine::AudioSource>(replaced ? *replaced : desc.clip, desc.volume, fades);
            auto& volume = root.AddComponent<AudioVolume>();
            volume.SetSource(&source);
            auto& fader = root.AddComponent<AudioFader>();
            fader.SetVolume(&volume);
            AudioPlay* play = nullptr;
            AudioStop* stop = nullptr;
            if (fades) {
                auto& fadeIn = root.AddComponent<FadeInAudioPlay>();
                fadeIn.SetSettings(desc.fade);
                play = &fadeIn;
                auto& fadeOut = root.AddComponent<FadeOutAudioStop>();
                fadeOut.SetSettings(desc.fade);
                stop = &fadeOut;
            } else {
                if (desc.kind == Kind::OneShot)
                    play = &root.AddComponent<InstantOneShotAudioPlay>();
                else
                    play = &root.AddComponent<InstantAudioPlay>();
                stop = &root.AddComponent<InstantAudioStop>();
            }
            play->SetSource(&source);
            stop->SetSource(&source);
            auto& audio = root.AddComponent<Audio>();
            audio.SetPlay(play);
            audio.SetStop(stop);
            audio.SetSource(&source);
            // A Fade sound loops and stays with its user, so only the other kinds go back by
            // themselves.
            audio.SetReturnWhenDone(!fades);
            // A limit of 0 or less becomes 1.
            audio.SetLimit(std::max(desc.limit, 1));
        });
}

} // namespace Morvane
