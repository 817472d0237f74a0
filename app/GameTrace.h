#pragma once
#include "app/LevelResults.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/service/Haptics.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Scene;
class SettingsStore;
class TraceWriter;
} // namespace Engine

namespace Morvane {

class GameScene;
class Health;
class LevelBossPhase;
class Phase;
class State;
class States;

// Feeds a run's trace with what the game does, one JSON line each:
//   {"kind":"phase","phase":"MainPhase","index":4}              every phase change, as the
//                                                              sequence announces it
//   {"kind":"began","phase":"VictoryPhase","index":6}           every phase's begin, also of a
//                                                              phase that handed over at once
//   {"kind":"state","rider":"DefaultRider","state":"MovementState"}  every rider state change
//   {"kind":"analytics",...}, {"kind":"ads","event":"request",...}   the outside service's
//                                                              stand-in, as it reports itself
//   {"kind":"rewarded","event":"request","placement":...}      the rewarded-video service's
//                                                              requests and outcomes
//   {"kind":"unlock","event":"unlocked","unlockable":...}      the collection: unlocks, progress,
//                                                              videos, the next one, rides, reports
//   {"kind":"tester","action":"unlock_all"}                    every action of the testers' tools
//   {"kind":"level","level":1,"outcome":"won",...}             every level as it ends
//   {"kind":"log","level":"info","message":...}                 every engine log line
//   {"kind":"haptic","seconds":0.02}                              every haptic pulse
//   {"kind":"hp","who":"monster","name":"wolf","hp":70,"previous":80}  every change of a rider's
//                                                              or a monster's hit points
//   {"kind":"duel","event":"attack","by":"rider"}               every attack of the boss duel,
//   {"kind":"duel","event":"blow","by":"boss","damage":23,"riderHp":77,"bossHp":52}  every blow
//                                                              landed, with both duel healths after it,
//   {"kind":"duel","event":"end","winner":"rider"}              and its outcome
//   {"kind":"setting","key":...,"type":"int","value":...}       at the end, every stored setting
// Make it once the scene exists and before it starts; it must go before the scene does.
class GameTrace : private Engine::HapticsBackend {
public:
    GameTrace(Engine::TraceWriter& writer, Engine::Scene& scene, const GameScene& game);
    ~GameTrace();
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;

    void WriteSettings(const Engine::SettingsStore& settings);

private:
    void OnPhase(const char* kind, Phase* phase);
    void OnState(States& states, State* state);
    void OnService(std::string_view kind, std::string_view body);
    void OnLevel(const LevelResults::Result& result);
    void OnHealth(Health& health);
    void OnDuel(const char* event, bool rider, int damage);
    void Pulse(float seconds) override; // the haptics backend while tracing

    Engine::TraceWriter& _writer;
    Engine::Scene& _scene;
    Engine::ScopedSubscription<Phase*> _phases;
    Engine::ScopedSubscription<States&, State*> _states;
    Engine::ScopedSubscription<const LevelResults::Result&> _levels;
    Engine::ScopedSubscription<Health&> _healths;
    Engine::Ref<LevelBossPhase> _boss;
    Engine::Subscription _attacks, _blows, _resolved;
    std::vector<std::pair<Engine::Ref<Phase>, Engine::Subscription>> _began;
};

} // namespace Morvane
