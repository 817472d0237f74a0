#pragma once
#include "combat/AnimationSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Morvane {

class AudioVolume;

// Fades a sound's volume along a curve. A new fade replaces a running one; stopping leaves the
// volume where the fade had brought it.
class AudioFader : public Engine::Component {
public:
    // --- editor data: the volume beside it, found on the object when created unless set
    void SetVolume(AudioVolume* volume);

    // Every frame p grows by the frame time over `duration` and the volume becomes
    // Lerp(from, to, curve(p)); the frame in which p passes 1 is the last.
    void Begin(float from, float to, float duration, const AnimationCurve& curve);
    void TryStop();
    bool Fading() const { return static_cast<bool>(_fade); }

    void OnCreated() override;

private:
    Engine::Routine Fade(float from, float to, float duration);

    Engine::Ref<AudioVolume> _volume;
    AnimationCurve _curve;
    Engine::RoutineId _fade;
    bool _fading = false;
};

} // namespace Morvane
