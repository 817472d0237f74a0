#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <typeindex>
#include <vector>

namespace Morvane {

class Music;
class Phase;

// Plays the background music through the level and lets it fade on the result screens: the music
// fades in when a phase of the level becomes current (the start screen, the ride, the duel) and
// out when a result phase does (victory, defeat, the screens after them), and a phase of neither
// kind (building, fading) leaves it as it is. It only asks for a change, so the music never restarts between
// two phases of a level. The mute switch acts on the music's source like on every other.
class MusicCue : public Engine::Component {
public:
    // --- editor data
    void SetMusic(Music* music) { _music = music; }
    void SetPlayedIn(std::vector<std::type_index> phases) { _playedIn = std::move(phases); }
    void SetFadedIn(std::vector<std::type_index> phases) { _fadedIn = std::move(phases); }

    bool Playing() const { return _playing; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Changed(Phase* phase);
    static bool Holds(const std::vector<std::type_index>& types, const Phase& phase);

    Engine::Ref<Music> _music;
    std::vector<std::type_index> _playedIn;
    std::vector<std::type_index> _fadedIn;
    bool _playing = false;
};

} // namespace Morvane
