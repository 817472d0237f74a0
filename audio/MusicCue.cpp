/*
 * Listens for phase changes while enabled and turns them into single Play and Stop calls, with the
 * playing flag remembering the last request.
 */
#include "audio/MusicCue.h"

#include "audio/Music.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"

#include <algorithm>
#include <typeinfo>

namespace Morvane {

void MusicCue::OnEnabled() {
    LevelSequence::PhaseChanged().Add([this](Phase* phase) { Changed(phase); }, this);
}

void MusicCue::OnDisabled() {
    LevelSequence::PhaseChanged().RemoveOwner(this);
}

// Compares the phase's exact runtime type, so a class derived from a listed phase does not match.
bool MusicCue::Holds(const std::vector<std::type_index>& types, const Phase& phase) {
    return std::find(types.begin(), types.end(), std::type_index(typeid(phase))) != types.end();
}

void MusicCue::Changed(Phase* phase) {
    Music* music = _music.Get();
    if (!phase || !music) return;
    // A level build may have taken the music away meanwhile (every pooled copy goes back).
    if (_playing && !music->Sounding()) _playing = false;
    // Two listed phases in a row start the music once: the second finds the flag already set.
    if (!_playing && Holds(_playedIn, *phase)) {
        _playing = true;
        music->Play();
    } else if (_playing && Holds(_fadedIn, *phase)) {
        _playing = false;
        music->Stop();
    }
}

} // namespace Morvane
