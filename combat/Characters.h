#pragma once
#include "flow/SingletonBase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class Template;
}

namespace Morvane {

class DefaultCamera;
class LevelBuilderPhase;
class MainPhase;
class Switchable;

// The roster: the fighter the player controls now, and the swap to another one. The new fighter
// takes over the old one's place on the path, hit points and special ammunition; the camera and
// the centre-line player follower switch to it; listeners are told.
class Characters : public SingletonBase<Characters> {
public:
    // --- editor data
    // The game camera; the scene's when not set.
    void SetCamera(DefaultCamera* camera);
    // The template of the special ride.
    void SetSpecialTemplate(std::shared_ptr<const Engine::Template> special) {
        _special = std::move(special);
    }
    // The level phases every fighter listens to (the build's end resets it, the main phase's
    // begin lets it ride on); the scene's when not set.
    void SetReset(LevelBuilderPhase* reset);
    void SetMove(MainPhase* move);

    // The fighter the player controls now; none before the first is set.
    Switchable* Current() const { return _current.Get(); }
    void SetCurrent(Switchable* current);
    // The special ride was chosen for this level (the level builder then builds it).
    bool UsingSpecial() const { return _usingSpecial; }
    void SetUsingSpecial(bool usingSpecial) { _usingSpecial = usingSpecial; }
    // Raised after every change of Current, with the new fighter.
    Engine::Event<Switchable&>& OnUpdated() { return _onUpdated; }

    // The new fighter replaces the current one near `position`; with `move` it rides on after
    // its delay; with `resetCameraState` the camera jumps to its start view when its mover is put
    // on a new path.
    void Set(Switchable& character, const glm::vec3& position, bool move, bool resetCameraState);
    // Switches to a copy of the special ride, given the built level's path, in the current
    // fighter's place.
    void SetSpecial();
    // Switches to a fighter chosen on the monster unlock screen, in the current fighter's place;
    // it rides on after its delay.
    void SetOld(Switchable& character);

    void OnCreated() override;

private:
    DefaultCamera* Camera() const;
    LevelBuilderPhase* Reset() const;
    MainPhase* Move() const;

    Engine::Ref<DefaultCamera> _camera;
    std::shared_ptr<const Engine::Template> _special;
    Engine::Ref<LevelBuilderPhase> _reset;
    Engine::Ref<MainPhase> _move;
    Engine::Ref<Switchable> _current;
    bool _usingSpecial = false;
    Engine::Event<Switchable&> _onUpdated;
};

} // namespace Morvane
