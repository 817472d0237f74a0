#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class Template;
} // namespace Engine

namespace Morvane {

class Ammunition;
class AssetLibrary;
class Damageable;
class Death;
class DefaultObstacle;
class GameScene;
class LandingStripSegment;
class LevelBossPhase;
class Phase;
class RectTransformScalePopup;
class UI_Button;
class VictoryState;

// The game's sounds, wired in as the editor would: the sound templates made from the assets'
// sounds/ files go to the scene's SoundBank (pickables find theirs there when built), and each
// sound's response goes where its event is. The fixed parts of the scene get theirs at once (the
// defeat phase, the ride's start). Riders, monsters, obstacles, strips and buttons come from
// templates as the game runs, so whenever the scene has gained objects this component looks
// through it once and gives the new ones their responses: shots, hits (the boss's are heavier),
// monster deaths, obstacle crashes, the strip's landings, the victory jingle and button clicks.
// The boss thrown down the strip is heard when the duel is won. Sounds use no random numbers
// from the scene's source, so runs stay as they were.
class GameSounds : public Engine::Component {
public:
    // Adds the sounds to `host` (the managers object) of a game scene being built.
    static GameSounds& Add(Engine::SceneObject& host, const AssetLibrary& assets, const GameScene& game);

    void SetBossPhase(LevelBossPhase* boss);

    void OnCreated() override;
    void OnLateUpdate() override;

private:
    void Attach();
    std::shared_ptr<const Engine::Template> Sound(const char* name) const;

    Engine::Ref<LevelBossPhase> _boss;
    bool _thrown = false;
    std::size_t _seenObjects = 0;
    Engine::Ref<Phase> _seenPhase;
    // Kept between looks so a look allocates nothing once they have grown.
    std::vector<Ammunition*> _ammunitions;
    std::vector<Damageable*> _damageables;
    std::vector<Death*> _deaths;
    std::vector<DefaultObstacle*> _obstacles;
    std::vector<LandingStripSegment*> _segments;
    std::vector<VictoryState*> _victories;
    std::vector<UI_Button*> _buttons;
    std::vector<RectTransformScalePopup*> _popups;
    std::vector<Engine::Ref<RectTransformScalePopup>> _heardPopups; // those given a pop's sound
};

} // namespace Morvane
