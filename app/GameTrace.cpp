/*
 * Turns what happens in a running game into trace lines. The constructor hooks handlers onto the
 * phase, state, health, duel and level events, and makes the object the sink for service reports
 * and the backend for haptic pulses. Most handlers build an ordered JSON object, so fields keep
 * the order they are set in, and pass its body to the one shared writer under a kind. The
 * destructor detaches the hooks that are kept by hand, so it needs the scene still alive.
 */
#include "app/GameTrace.h"

#include "app/GameScene.h"
#include "combat/Character.h"
#include "combat/Health.h"
#include "combat/HealthChanges.h"
#include "combat/LevelBossPhase.h"
#include "combat/MonsterEncounter.h"
#include "flow/LevelSequence.h"
#include "flow/Phase.h"
#include "flow/State.h"
#include "flow/StateChanges.h"
#include "flow/States.h"
#include "flow/TypeName.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/front/TraceWriter.h"
#include "platform/service/ServiceTrace.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <typeinfo>

#include <cstdio>

namespace Morvane {

namespace {
// The class name without its namespace: "MainPhase".
std::string ShortTypeName(const void* object, const std::type_info& type) {
    if (!object) return "none";
    // Cuts after the last "::": in "Morvane::MainPhase" it is found at 7, so the name starts at 9
    // and "MainPhase" is left. A name without "::" comes back whole.
    std::string name = TypeName(std::type_index(type));
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A stored number as JSON; text that is no JSON number (a float that is not finite) stays text.
nlohmann::ordered_json Number(const std::string& text) {
    // With exceptions turned off, bad text gives a discarded value instead of a throw. That value
    // is no number, so "inf" comes back as a string, while "70" becomes the number 70.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
    if (value.is_number()) return value;
    return text;
}
} // namespace

GameTrace::GameTrace(Engine::TraceWriter& writer, Engine::Scene& scene, const GameScene& game)
    : _writer(writer), _scene(scene) {
    _writer.SetScene(&scene);
    _phases = {LevelSequence::PhaseChanged(),
               LevelSequence::PhaseChanged().Add([this](Phase* phase) { OnPhase("phase", phase); })};
    // The reference is kept beside each subscription so that the destructor can find the phase
    // again; empty entries are skipped.
    for (const Engine::Ref<Phase>& ref : game.Phases())
        if (Phase* phase = ref.Get())
            _began.emplace_back(ref, phase->OnBegan().Add([this, phase] { OnPhase("began", phase); }));
    _states = {StateChanges::OnChanged(), StateChanges::OnChanged().Add([this](States& states, State* state) {
                   OnState(states, state);
               })};
    _healths = {HealthChanges::OnChanged(),
                HealthChanges::OnChanged().Add([this](Health& health) { OnHealth(health); })};
    const std::vector<Engine::Ref<Phase>>& phases = game.Phases();
    // The size check guards the index below it. If the phase there is not a LevelBossPhase, the
    // cast gives null and no duel lines are written.
    if (phases.size() == GameScene::PhaseCount)
        if (auto* boss = dynamic_cast<LevelBossPhase*>(phases[GameScene::LevelBoss].Get())) {
            _boss = boss;
            // All three duel events share OnDuel; attacks and the end pass 0 as damage, which is
            // never written.
            _attacks = boss->OnAttack().Add([this](bool rider) { OnDuel("attack", rider, 0); });
            _blows = boss->OnBlow().Add([this](bool rider, int damage) { OnDuel("blow", rider, damage); });
            _resolved = boss->OnResolved().Add([this](bool won) { OnDuel("end", won, 0); });
        }
    if (LevelResults* results = game.Results())
        _levels = {results->OnLevelEnded(),
                   results->OnLevelEnded().Add([this](const LevelResults::Result& r) { OnLevel(r); })};
    // The sink captures this object, so it has to be cleared before the object goes.
    Engine::ServiceTrace::Of(scene).SetSink(
        [this](std::string_view kind, std::string_view body) { OnService(kind, body); });
    Engine::Haptics::Of(scene).SetBackend(this);
    _writer.CaptureEngineLog();
}

void GameTrace::Pulse(float seconds) {
    char body[48];
    // The body is bare members without braces: 0.02 gives "seconds":0.020.
    std::snprintf(body, sizeof body, "\"seconds\":%.3f", static_cast<double>(seconds));
    _writer.Write("haptic", body);
}

GameTrace::~GameTrace() {
    _writer.ReleaseEngineLog();
    for (auto& [ref, subscription] : _began)
        if (Phase* phase = ref.Get()) phase->OnBegan().Remove(subscription);
    if (LevelBossPhase* boss = _boss.Get()) {
        boss->OnAttack().Remove(_attacks);
        boss->OnBlow().Remove(_blows);
        boss->OnResolved().Remove(_resolved);
    }
    // Looks the services up and accepts finding none. The haptics backend is reset only while it
    // is still this object, so one set later by someone else stays in place.
    if (Engine::ServiceTrace* service = _scene.FindService<Engine::ServiceTrace>()) service->SetSink({});
    if (Engine::Haptics* haptics = _scene.FindService<Engine::Haptics>();
        haptics && haptics->Backend() == this)
        haptics->SetBackend(nullptr);
}

void GameTrace::OnPhase(const char* kind, Phase* phase) {
    nlohmann::ordered_json line;
    // The null test comes before typeid(*phase), which would throw on a null pointer. A change to
    // no phase is written as "none" with index -1.
    line["phase"] = phase ? ShortTypeName(phase, typeid(*phase)) : "none";
    line["index"] = phase ? phase->Index() : -1;
    _writer.Write(kind, Engine::ServiceTrace::Body(line));
}

void GameTrace::OnState(States& states, State* state) {
    // Only riders: the fighter the player controls carries a Character beside its states.
    if (!states.Object().GetComponent<Character>()) return;
    nlohmann::ordered_json line;
    line["rider"] = states.Object().Name();
    line["state"] = state ? ShortTypeName(state, typeid(*state)) : "none";
    _writer.Write("state", Engine::ServiceTrace::Body(line));
}

void GameTrace::OnHealth(Health& health) {
    // Fighters only (the duel's own health bars are in its lines), and real changes.
    if (health.Current() == health.Previous()) return;
    const char* who = nullptr;
    std::string name;
    // Searches upwards, since the health may sit on a child of its fighter; the name written is
    // that of the object holding the Character or MonsterEncounter. A health under neither gets no
    // line.
    if (const Character* rider = health.Object().GetComponentInParent<Character>()) {
        who = "rider";
        name = rider->Object().Name();
    } else if (const MonsterEncounter* encounter = health.Object().GetComponentInParent<MonsterEncounter>()) {
        who = "monster";
        name = encounter->Object().Name();
    } else {
        return;
    }
    nlohmann::ordered_json line;
    line["who"] = who;
    line["name"] = name;
    line["hp"] = health.Current();
    line["previous"] = health.Previous();
    _writer.Write("hp", Engine::ServiceTrace::Body(line));
}

void GameTrace::OnDuel(const char* event, bool rider, int damage) {
    const LevelBossPhase* boss = _boss.Get();
    nlohmann::ordered_json line;
    line["event"] = event;
    // The flag changes meaning with the event: at the end it says whether the rider won, otherwise
    // whether the rider acted. Comparing as string_view compares the text, not the pointers.
    if (std::string_view(event) == "end") {
        line["winner"] = rider ? "rider" : "boss";
    } else {
        line["by"] = rider ? "rider" : "boss";
    }
    // Healths are read from the phase itself, so a blow without a reachable phase is written with
    // just its event and "by".
    if (std::string_view(event) == "blow" && boss) {
        line["damage"] = damage;
        line["riderHp"] = boss->PlayerHealth();
        line["bossHp"] = boss->BossHealth();
    }
    _writer.Write("duel", Engine::ServiceTrace::Body(line));
}

void GameTrace::OnService(std::string_view kind, std::string_view body) {
    // Kind and body pass through unchanged, so the service chooses its own line kinds.
    _writer.Write(kind, body);
}

void GameTrace::OnLevel(const LevelResults::Result& r) {
    nlohmann::ordered_json line;
    line["level"] = r.level;
    line["category"] = LevelResults::CategoryName(r.category);
    line["type"] = LevelResults::TypeName(r.type);
    line["outcome"] = r.won ? "won" : "lost";
    line["gems"] = r.gems;
    line["gemBalance"] = r.gemBalance;
    line["keys"] = r.keys;
    line["keyBalance"] = r.keyBalance;
    line["playTime"] = Engine::ServiceTrace::Decimal(r.playTime);
    _writer.Write("level", Engine::ServiceTrace::Body(line));
}

void GameTrace::WriteSettings(const Engine::SettingsStore& settings) {
    for (const Engine::SettingsStore::Entry& entry : settings.Entries()) {
        nlohmann::ordered_json line;
        line["key"] = entry.key;
        switch (entry.kind) {
        case Engine::SettingsStore::Kind::Int:
            line["type"] = "int";
            // Numbers are held as text in the store, so an Int entry "3" is written as 3, while a
            // String entry "3" keeps its quotes.
            line["value"] = Number(entry.text);
            break;
        case Engine::SettingsStore::Kind::Float:
            line["type"] = "float";
            line["value"] = Number(entry.text);
            break;
        case Engine::SettingsStore::Kind::String:
            line["type"] = "string";
            line["value"] = entry.text;
            break;
        }
        _writer.Write("setting", Engine::ServiceTrace::Body(line));
    }
}

} // namespace Morvane
