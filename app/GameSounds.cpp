#include "app/GameSounds.h"

#include "app/GameScene.h"
#include "audio/Music.h"
#include "audio/MusicCue.h"
#include "audio/OnDefeatSoundResponse.h"
#include "audio/OnLandingSoundResponse.h"
#include "audio/OnObstacleCrashSoundResponse.h"
#include "audio/OnRectTransformScalePopupSoundResponse.h"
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
#include "combat/VictoryPhase.h"
#include "combat/VictoryState.h"
#include "data/AssetLibrary.h"
#include "data/sounds/SoundTemplateBuilder.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/RewardsPhase.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/Phase.h"
#include "flow/TapToBeginPhase.h"
#include "platform/core/SceneObject.h"
#include "ui/OnEnablePopups.h"
#include "ui/Popups.h"
#include "ui/UI_Button.h"

#include <algorithm>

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

// An element of the in-level screens (the heads-up display, the combat displays).
bool InLevelScreen(const Engine::SceneObject& element) {
    for (const Engine::SceneObject* at = &element; at; at = at->Parent())
        if (at->Name() == "Screen:combat" || at->Name() == "Screen:hud") return true;
    return false;
}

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

// Every object of the scene with a `Source` (hidden ones too) that `wanted` accepts and that has
// no `Response` yet gets one, set up by `configure`. `found` is the caller's kept scratch list.
struct GameSoundsEveryOne {
    template <typename Source> bool operator()(const Source&) const { return true; }
};

template <typename Response, typename Source, typename Configure, typename Wanted = GameSoundsEveryOne>
void GameSoundsAttachAll(Engine::Scene& scene, std::vector<Source*>& found, Configure configure,
                         Wanted wanted = {}) {
    found.clear();
    scene.FindObjectsOfType(found, true);
    for (Source* source : found) {
        Engine::SceneObject& object = source->Object();
        if (!wanted(*source) || GameSoundsHas<Response>(object)) continue;
        GameSoundsAttach<Response>(object, [&](Response& response) { configure(*source, response); });
    }
}
} // namespace

GameSounds& GameSounds::Add(Engine::SceneObject& host, const AssetLibrary& assets, const GameScene& game) {
    Engine::Scene& scene = host.GetScene();
    SoundBank& bank = SoundBank::Of(scene);
    for (const auto& [name, data] : assets.Sounds())
        if (data.readable) bank.Add(name, SoundTemplateBuilder::Template(data));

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
    // The background music (sounds/music.json): through the level, fading on the result screens.
    if (std::shared_ptr<const Engine::Template> loop = bank.Find("music")) {
        Music& music = host.AddComponent<Music>();
        music.SetPrefab(std::move(loop));
        music.SetPlayOnAwake(false);
        MusicCue& cue = host.AddComponent<MusicCue>();
        cue.SetMusic(&music);
        cue.SetPlayedIn({typeid(TapToBeginPhase), typeid(MainPhase), typeid(LevelBossPhase)});
        // A won level hands over from the victory to the next screen within one change.
        cue.SetFadedIn({typeid(VictoryPhase), typeid(DefeatPhase), typeid(RewardsPhase),
                        typeid(ProgressPhase), typeid(ReportPhase)});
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

    GameSoundsAttachAll<AmmunitionUsedSoundResponse>(
        scene, _ammunitions, [&](Ammunition& ammunition, AmmunitionUsedSoundResponse& response) {
            response.SetAmmunition(&ammunition);
            response.SetDefault(bank.Find("shot").get());
            response.SetSuper(bank.Find("shot").get());
        });
    GameSoundsAttachAll<DamagedSoundResponse>(
        scene, _damageables, [&](Damageable& damageable, DamagedSoundResponse& response) {
            const bool boss = damageable.Object().GetComponentInParent<LevelBossSpawn>() != nullptr;
            response.SetDamageable(&damageable);
            response.SetDamaged(bank.Find(boss ? "bossHit" : "hit"));
        });
    // A monster's death; the rider's is the defeat's sound.
    GameSoundsAttachAll<OnDeathSoundResponse>(
        scene, _deaths,
        [&](Death& death, OnDeathSoundResponse& response) {
            response.SetDeath(&death);
            response.SetSound(bank.Find("monsterDeath"));
        },
        [](const Death& death) { return death.Object().GetComponentInParent<Monster>() != nullptr; });
    GameSoundsAttachAll<OnObstacleCrashSoundResponse>(
        scene, _obstacles, [&](DefaultObstacle&, OnObstacleCrashSoundResponse& response) {
            response.SetAudio(bank.Find("obstacleCrash"));
        });
    GameSoundsAttachAll<OnLandingSoundResponse>(
        scene, _segments, [&](LandingStripSegment& segment, OnLandingSoundResponse& response) {
            response.SetSegment(&segment);
            response.SetAudio(bank.Find("stripLanding"));
        });
    GameSoundsAttachAll<OnVictoryStateSoundResponse>(
        scene, _victories, [&](VictoryState& victory, OnVictoryStateSoundResponse& response) {
            response.SetState(&victory);
            response.SetAudio(bank.Find("victory"));
        });
    // An element popping up as its screen comes (the result screens, the offers) is heard; the
    // in-level screens pop often and each pop already answers a sound of its own (a gem's "+N",
    // "GO!", a blow's number). The pop begins as the element is enabled, so its response sits on
    // the element's parent, which is enabled first and so listens in time.
    _popups.clear();
    scene.FindObjectsOfType(_popups, true);
    for (RectTransformScalePopup* popup : _popups) {
        Engine::SceneObject& element = popup->Object();
        Engine::SceneObject* host = element.Parent();
        if (!host || !element.GetComponent<OnEnableScalePopup>() || InLevelScreen(element)) continue;
        if (std::any_of(
                _heardPopups.begin(), _heardPopups.end(),
                [popup](const Engine::Ref<RectTransformScalePopup>& heard) { return heard.Get() == popup; }))
            continue;
        _heardPopups.emplace_back(popup);
        GameSoundsAttach<OnRectTransformScalePopupSoundResponse>(
            *host, [&](OnRectTransformScalePopupSoundResponse& response) {
                response.SetPopup(popup);
                response.SetAudio(bank.Find("pop"));
            });
    }
    GameSoundsAttachAll<UI_ButtonUpVolumeResponse>(
        scene, _buttons,
        [&](UI_Button&, UI_ButtonUpVolumeResponse& response) { response.SetAudio(bank.Find("click")); });
}

} // namespace Morvane
