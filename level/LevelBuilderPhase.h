#pragma once
#include "flow/Phase.h"
#include "flow/WaitTime.h"
#include "level/LevelPrefab.h"
#include "meta/Unlockables.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <memory>

namespace Engine {
class Template;
}

namespace Game::Meta {
class PlayerSave;
}

namespace Morvane {

class Unlockable;

// The phase that builds a level: it hides every pooled object but the riders, replaces the level
// instance with a fresh copy of the level's template (which generates and labels itself), puts the
// rider for the level's category at the start of the path, and 0.1 s later reloads the key and gem
// balances and hands over to the fade-out.
class LevelBuilderPhase : public Phase {
public:
    static constexpr float NEXT_DELAY = 0.1f;

    // --- editor data (set before the scene starts)
    // The hand-over delay; a WaitTime on the phase's own object when none is set.
    void SetWait(WaitTime* wait) { _wait = wait; }
    // The rider used when no ridable unlockable is set: a template with a Switchable at its root.
    void SetDefault(std::shared_ptr<const Engine::Template> rider) { _default = std::move(rider); }
    void SetUnlockables(Unlockables* unlockables) { _unlockables = unlockables; }
    void SetPlayerSave(std::shared_ptr<Game::Meta::PlayerSave> save) { playerSave = std::move(save); }

    // --- read
    // The current level instance, or none.
    LevelPrefab* LevelInstantiated() const { return _levelInstantiated.Get(); }
    // The unlockable whose rider template is used, or none.
    const std::shared_ptr<Unlockable>& Ridable() const { return _ridable; }

    // Replaces the level instance with a fresh one and initialises it.
    void Build();
    // Places a rider for the level: the ridable's template (or the default rider), or the special
    // ride while the roster uses it, then gives the rider the level path and side limits. Also used
    // to swap the rider in place during a level.
    void SetCharacter(std::shared_ptr<Unlockable> unlockable, const glm::vec3& position, bool returnToPool,
                      bool resetCameraState);
    // Remember or forget the ridable unlockable (heard on the unlockables' ride events).
    void Set(std::shared_ptr<Unlockable> unlockable) { _ridable = std::move(unlockable); }
    void Stop() { _ridable = nullptr; }
    // Reloads the key balance, then the gem balance, and sets the fade-out phase.
    void Next();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void CallBegin() override;
    void OnTick() override {}
    void OnEnded() override {}

private:
    Unlockables* GetUnlockables() const;
    void Warn(const char* message) const;

    Engine::Ref<WaitTime> _wait;
    std::shared_ptr<const Engine::Template> _default;
    Engine::Ref<Unlockables> _unlockables;
    std::shared_ptr<Game::Meta::PlayerSave> playerSave;
    std::shared_ptr<Unlockable> _ridable;
    Engine::Ref<LevelPrefab> _levelInstantiated;
    Engine::Subscription _onRide;
    Engine::Subscription _onStopRiding;
};

} // namespace Morvane
