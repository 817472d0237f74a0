#include "app/GameSounds.h"

#include "app/GameScene.h"
#include "audio/OnDefeatSoundResponse.h"
#include "audio/OnLandingSoundResponse.h"
#include "audio/OnObstacleCrashSoundResponse.h"
#include "audio/OnVictoryStateSoundResponse.h"
#include "audio/SoundBank.h"
#include "audio/SoundResponse.h"
#include "audio/UI_ButtonUpVolumeResponse.h"
#include "audio/Volume.h"
#include "combat/Ammunition.h"
#include "combat/AmmunitionUsedSoundResponse.h"
#include "combat/Damageable.h"
#include "combat/DamagedSoundResponse.h"
#include "combat/Death.h"
#include "combat/DefaultObstacle.h"
#include "combat/DefeatPhase.h"
#include "combat/LandingStripSegment.h"
#include "combat/LevelBossPhase.h"
#include "combat/LevelBossSpawn.h"
#include "combat/Monster.h"
#include "combat/OnDeathSoundResponse.h"
#include "combat/PooledSound.h"
#include "combat/VictoryState.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "level/assets/AssetLibrary.h"
#include "level/assets/SoundLoader.h"
#include "platform/core/SceneObject.h"
#include "ui/UI_Button.h"

namespace Morvane {

namespace {
// The start of the ride: a plain response on the tap-to-begin phase's end.
class GameSoundsRideStart : public SoundResponse {
public:
    Engine::Ref<Phase> phase;

protected:
    Engine::Event<>* Source() override {
        Phase* found = phase.Get();
        return found ? &found->OnEnd() : nullptr;
    }
};

template <typename T> bool GameSoundsHas(const Engine::SceneObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// A response added to a live object is enabled before it can be told what to listen to: it is
// told, then enabled again so that it subscribes.
template <typename T, typename Configure>
void GameSoundsAttach(Engine::SceneObject& object, Configure configure) {
    T& response = object.AddComponent<T>();
    response.SetEnabled(false);
    configure(response);
    response.SetEnabled(true);
}
} // namespace

GameSounds& GameSounds::Add(Engine::SceneObject& host, const AssetLibrary& assets, const GameScene& game) {
    Engine::Scene& scene = host.GetScene();
    SoundBank& bank = SoundBank::Of(scene);
    for (const auto& [name, data] : assets.Sounds())
        if (data.readable) bank.Add(name, SoundLoader::Template(data));

    GameSounds& sounds = host.AddComponent<GameSounds>();
    const std::vector<Engine::Ref<Phase>>& phases = game.Phases();
    if (phases.size() == GameScene::PhaseCount) {
        if (auto* defeat = dynamic_cast<DefeatPhase*>(phases[GameScene::Defeat].Get())) {
            auto& response = host.AddComponent<OnDefeatSoundResponse>();
            response.SetDefeat(defeat);
            response.SetAudio(bank.Find("defeat"));
        }
        if (Phase* start = phases[GameScene::TapToBegin].Get()) {
            auto& response = host.AddComponent<GameSoundsRideStart>();
            response.phase = start;
            response.SetAudio(bank.Find("tap"));
        }
        sounds.SetBossPhase(dynamic_cast<LevelBossPhase*>(phases[GameScene::LevelBoss].Get()));
    }
    return sounds;
}

void GameSounds::SetBossPhase(LevelBossPhase* boss) {
    _boss = boss;
}

std::shared_ptr<const Engine::Template> GameSounds::Sound(const char* name) const {
    return SoundBank::Of(GetScene()).Find(name);
}

void GameSounds::OnCreated() {
    // The stored mute reaches the mixer before the first sound.
    Volume::Of(GetScene()).Muted();
}

void GameSounds::OnLateUpdate() {
    Engine::Scene& scene = GetScene();
    // Objects made, or a new phase (which shows objects made hidden earlier, such as a rider's
    // victory state).
    const LevelSequence* sequence = LevelSequence::Instance();
    Phase* phase = sequence ? sequence->Current() : nullptr;
    if (scene.ObjectCount() != _seenObjects || phase != _seenPhase.Get()) {
        Attach();
        _seenObjects = scene.ObjectCount();
        _seenPhase = phase;
    }
    // The boss flies off as soon as the duel is won.
    const LevelBossPhase* boss = _boss.Get();
    const bool thrown = boss && boss->HasResolved() && boss->PlayerWon();
    if (thrown && !_thrown)
        if (const auto& sound = SoundBank::Of(scene).Find("bossThrown")) PlayPooledSound(scene, *sound);
    _thrown = thrown;
}

void GameSounds::Attach() {
    Engine::Scene& scene = GetScene();
    const SoundBank& bank = SoundBank::Of(scene);

    _ammunitions.clear();
    scene.FindObjectsOfType(_ammunitions, true);
    for (Ammunition* ammunition : _ammunitions) {
        Engine::SceneObject& object = ammunition->Object();
        if (GameSoundsHas<AmmunitionUsedSoundResponse>(object)) continue;
        GameSoundsAttach<AmmunitionUsedSoundResponse>(object, [&](AmmunitionUsedSoundResponse& response) {
            response.SetAmmunition(ammunition);
            response.SetDefault(bank.Find("shot").get());
            response.SetSuper(bank.Find("shot").get());
        });
    }

    _damageables.clear();
    scene.FindObjectsOfType(_damageables, true);
    for (Damageable* damageable : _damageables) {
        Engine::SceneObject& object = damageable->Object();
        if (GameSoundsHas<DamagedSoundResponse>(object)) continue;
        const char* name = object.GetComponentInParent<LevelBossSpawn>() ? "bossHit" : "hit";
        GameSoundsAttach<DamagedSoundResponse>(object, [&](DamagedSoundResponse& response) {
            response.SetDamageable(damageable);
            response.SetDamaged(bank.Find(name));
        });
    }

    // A monster's death; the rider's is the defeat's sound.
    _deaths.clear();
    scene.FindObjectsOfType(_deaths, true);
    for (Death* death : _deaths) {
        Engine::SceneObject& object = death->Object();
        if (!object.GetComponentInParent<Monster>() || GameSoundsHas<OnDeathSoundResponse>(object)) continue;
        GameSoundsAttach<OnDeathSoundResponse>(object, [&](OnDeathSoundResponse& response) {
            response.SetDeath(death);
            response.SetSound(bank.Find("monsterDeath"));
        });
    }

    _obstacles.clear();
    scene.FindObjectsOfType(_obstacles, true);
    for (DefaultObstacle* obstacle : _obstacles) {
        Engine::SceneObject& object = obstacle->Object();
        if (GameSoundsHas<OnObstacleCrashSoundResponse>(object)) continue;
        GameSoundsAttach<OnObstacleCrashSoundResponse>(object, [&](OnObstacleCrashSoundResponse& response) {
            response.SetAudio(bank.Find("obstacleCrash"));
        });
    }

    _segments.clear();
    scene.FindObjectsOfType(_segments, true);
    for (LandingStripSegment* segment : _segments) {
        Engine::SceneObject& object = segment->Object();
        if (GameSoundsHas<OnLandingSoundResponse>(object)) continue;
        GameSoundsAttach<OnLandingSoundResponse>(object, [&](OnLandingSoundResponse& response) {
            response.SetSegment(segment);
            response.SetAudio(bank.Find("stripLanding"));
        });
    }

    _victories.clear();
    scene.FindObjectsOfType(_victories, true);
    for (VictoryState* victory : _victories) {
        Engine::SceneObject& object = victory->Object();
        if (GameSoundsHas<OnVictoryStateSoundResponse>(object)) continue;
        GameSoundsAttach<OnVictoryStateSoundResponse>(object, [&](OnVictoryStateSoundResponse& response) {
            response.SetState(victory);
            response.SetAudio(bank.Find("victory"));
        });
    }

    _buttons.clear();
    scene.FindObjectsOfType(_buttons, true);
    for (UI_Button* button : _buttons) {
        Engine::SceneObject& object = button->Object();
        if (GameSoundsHas<UI_ButtonUpVolumeResponse>(object)) continue;
        GameSoundsAttach<UI_ButtonUpVolumeResponse>(
            object, [&](UI_ButtonUpVolumeResponse& response) { response.SetAudio(bank.Find("click")); });
    }
}

} // namespace Morvane
