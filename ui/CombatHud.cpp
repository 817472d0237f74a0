/*
 * Shows the fight state of a ride on screen: health bars, pickup and damage numbers, the opening
 * call and the duel with the boss. Bind attaches display components to the built screen's elements
 * and subscribes to the roster, the boss phase and the start of the ride. Those events set texts,
 * targets and countdown timers; OnLateUpdate then runs the timers down each frame, moves the marks
 * over their targets and picks between the ride's and the duel's displays by the current phase.
 * Callbacks are registered with this object as owner, and OnDestroyed removes them by that same
 * key.
 */
#include "ui/CombatHud.h"

#include "combat/Characters.h"
#include "combat/DefaultMonster.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/LevelBossPhase.h"
#include "combat/LevelBossSpawn.h"
#include "combat/Monster.h"
#include "combat/Switchable.h"
#include "data/screens/ScreenBuilder.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/service/ObservableValue.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/ElementSetters.h"
#include "ui/Popups.h"
#include "ui/TextLabel.h"
#include "ui/UI_FighterDisplays.h"
#include "ui/UI_NumberLabel.h"
#include "ui/UI_WorldHealth.h"

#include <algorithm>
#include <cstdio>

namespace Morvane {

namespace {
// A world bar: its fill, a popup on its own object and the display that drives both.
// The display lives on `host`, which stays active: on the bar itself, hiding the bar would
// disable it and it would stop following the health.
UI_CharacterWorldHealth* WorldBar(Engine::SceneObject& host, BuiltScreen& screen, const char* name,
                                  const char* fill, bool monster) {
    // Without the bar there is nothing to attach the popup to, so no display is made and the
    // caller keeps a null handle. A missing fill image does not stop it.
    Engine::SceneObject* bar = screen.Find(name);
    Engine::Image* image = screen.Get<Engine::Image>(fill);
    if (!bar) return nullptr;
    UI_CharacterWorldHealth& world = host.AddComponent<UI_CharacterWorldHealth>();
    world.SetCanvas(bar);
    world.SetImage(image);
    world.SetPopup(&bar->AddComponent<TransformScalePopup>());
    world._monster = monster;
    return &world;
}
} // namespace

// Each call adds components, particle objects and subscriptions, so a second call on the same HUD
// would double them. Roster and boss may be null: their events are then not subscribed to.
void CombatHud::Bind(BuiltScreen& screen, Characters* roster, LevelBossPhase* boss, Engine::Camera* camera) {
    _root = screen.Root();
    _canvas = screen.Canvas();
    _roster = roster;
    _boss = boss;
    _camera = camera;
    Engine::SceneObject& self = Object();

    // The rider's own bar.
    if (Engine::Image* fill = screen.Get<Engine::Image>("RiderHealthFill")) {
        UI_SliderLabel& slider = fill->Object().AddComponent<UI_SliderLabel>();
        slider.SetImage(fill);
        UI_Health& health = self.AddComponent<UI_Health>();
        health.SetCharacters(roster);
        health.SetLabel(&slider);
    }
    UI_Enemy& enemy = self.AddComponent<UI_Enemy>();
    enemy.SetCharacters(roster);
    enemy.SetVisuals(screen.Find("Enemy"));
    enemy.SetImage(screen.Get<Engine::Image>("EnemyFill"));
    UI_WeaponAmmo& ammo = self.AddComponent<UI_WeaponAmmo>();
    ammo.SetCharacters(roster);
    ammo.SetImages(screen.Get<Engine::Graphic>("AmmoInfinity"), screen.Get<Engine::Graphic>("AmmoDefault"),
                   screen.Get<Engine::Graphic>("AmmoSuper"));
    ammo.SetText(screen.Get<TextLabel>("AmmoCount"));
    UI_TapBattle& tap = self.AddComponent<UI_TapBattle>();
    tap.SetCharacters(roster);
    tap.SetPrompts(screen.Find("TapFast"), screen.Find("FinishHim"));

    _riderWorld = WorldBar(self, screen, "RiderBar", "RiderBarFill", false);
    _monsterWorld = WorldBar(self, screen, "MonsterBar", "MonsterBarFill", true);
    _riderBar = screen.Find("RiderBar");
    _monsterBar = screen.Find("MonsterBar");
    // The callback captures this object, so it must not outlive the HUD; the owner passed as
    // second argument is what OnDestroyed uses to remove it.
    if (roster) roster->OnUpdated().Add([this](Switchable& s) { Rebind(s); }, this);

    _duel = screen.Find("Duel");
    _duelPrompt = screen.Find("DuelPrompt");
    _meter = screen.Get<Engine::Image>("DuelMeterFill");
    _playerDuel = screen.Get<Engine::Image>("PlayerDuelHealthFill");
    _bossDuel = screen.Get<Engine::Image>("BossDuelHealthFill");
    _multiplierGroup = screen.Find("Multiplier");
    _multiplierText = screen.Get<TextLabel>("MultiplierText");
    _multipliedGems = screen.Get<TextLabel>("MultipliedGems");
    _go = screen.Find("Go");
    _blow = screen.Find("BlowPop");
    _blowText = screen.Get<TextLabel>("BlowPop");
    _flash = screen.Get<Engine::Graphic>("Flash");
    // Hidden until a blow lands. PlaceBar skips inactive elements, so Blow has to activate the
    // number before UpdateBlow can move it.
    SetActiveOf(_blow.Get(), false);
    if (Engine::Graphic* flash = _flash.Get()) flash->Object().SetActive(false);
    if (boss) boss->OnBlow().Add([this](bool byRider, int damage) { Blow(byRider, damage); }, this);
    _riderHealth = screen.Find("RiderHealth");
    _pickup = screen.Find("PickupPop");
    _pickupText = screen.Get<TextLabel>("PickupPop");
    SetActiveOf(_pickup.Get(), false);
    // The sparkle of a pickup: a burst of small golden lights, fired where the rider is.
    Engine::SceneObject& sparkle = GetScene().CreateObject("PickupSparkle");
    Engine::ParticleSystemDesc desc;
    desc.duration = 1.0f;
    desc.looping = true;
    // At a rate of zero the system gives off nothing by itself; the particles come from the Emit
    // call in Picked.
    desc.rateOverTime = 0.0f;
    desc.startLifetimeMin = 0.35f;
    desc.startLifetimeMax = 0.6f;
    desc.startSpeedMin = 2.5f;
    desc.startSpeedMax = 5.0f;
    desc.startSizeMin = 0.12f;
    desc.startSizeMax = 0.26f;
    desc.startColor = {1.0f, 0.93f, 0.45f, 1.0f};
    desc.gravityModifier = 0.35f;
    desc.shapeAngle = 180.0f;
    desc.shapeRadius = 0.3f;
    // In world space the lights already in flight stay where they are when the emitter is moved to
    // the rider for the next pickup.
    desc.simulationSpace = Engine::ParticleSimulationSpace::World;
    // Picked emits 14 at a time, so four overlapping pickups (56) fit under the limit and a fifth
    // no longer fits whole.
    desc.maxParticles = 64;
    desc.randomSeed = 17; // its own draws: the level's random course is left as it is
    _sparkles = &sparkle.AddComponent<Engine::ParticleSystem>(desc);
    _sparkle = &sparkle;
    // A beaten monster bursts: a larger, whiter puff where it stood.
    Engine::ParticleSystemDesc burst = desc;
    // The copy keeps what is not set again here: the zero rate, the world space and the shape
    // angle. Its particles come from EnemyHit.
    burst.startLifetimeMin = 0.4f;
    burst.startLifetimeMax = 0.8f;
    burst.startSpeedMin = 3.0f;
    burst.startSpeedMax = 7.0f;
    burst.startSizeMin = 0.25f;
    burst.startSizeMax = 0.5f;
    burst.startColor = {1.0f, 0.97f, 0.9f, 1.0f};
    burst.gravityModifier = 0.2f;
    burst.shapeRadius = 0.6f;
    // Room for one full burst of 36 and part of another.
    burst.maxParticles = 48;
    burst.randomSeed = 29;
    _burst = &GetScene().CreateObject("DefeatBurst").AddComponent<Engine::ParticleSystem>(burst);
    _ammo = screen.Find("Ammo");
    // A missing element is recorded by name and binding carries on; the faults the screen builder
    // found are appended after these.
    for (const char* name : {"Enemy", "TapFast", "FinishHim", "Duel", "DuelPrompt", "Multiplier", "Go",
                             "RiderBar", "MonsterBar"})
        if (!screen.Find(name))
            _faults.push_back("screen combat: element \"" + std::string(name) + "\" is missing");
    _faults.insert(_faults.end(), screen.Faults().begin(), screen.Faults().end());

    // "Go!" as the ride begins.
    MainPhase::OnBeginGlobal().Add(
        [this] {
            // Starts the countdown that OnLateUpdate runs down. The event is global rather than
            // tied to one phase object, so the subscription lasts until OnDestroyed removes it.
            _goLeft = GO_SECONDS;
            SetActiveOf(_go.Get(), true);
        },
        this);
    SetActiveOf(_go.Get(), false);
    SetActiveOf(_duel.Get(), false);
    SetActiveOf(_multiplierGroup.Get(), false);
}

// Swaps the counter being watched; null just detaches. The old subscription goes first, and the
// new counter's present value becomes the baseline, so only later gains pop up: a counter handed
// over at 40 that moves to 43 shows "+3".
void CombatHud::SetPickups(Engine::ObservableValue<int>* collected) {
    if (Engine::ObservableValue<int>* old = _picked.Get()) old->OnValueChanged().RemoveOwner(this);
    _picked = collected;
    _lastCollected = collected ? collected->Get() : 0;
    if (collected) collected->OnValueChanged().Add([this](int value) { Picked(value); }, this);
}

// The event carries the total, so the gain is the difference from the last one seen. The baseline
// moves before the early return, so gains outside the ride and resets are absorbed silently: from
// 40 down to 0 shows nothing, and a following 2 shows "+2".
void CombatHud::Picked(int collected) {
    const int added = collected - _lastCollected;
    _lastCollected = collected;
    const LevelSequence* sequence = LevelSequence::Instance();
    if (added <= 0 || !sequence || !dynamic_cast<const MainPhase*>(sequence->Current())) return;
    std::snprintf(_pickupBuffer.data(), _pickupBuffer.size(), "+%d", added);
    if (TextLabel* text = _pickupText.Get()) text->SetText(_pickupBuffer.data());
    // A pickup while the pop is still up replaces its text and restarts its time; the two gains
    // are not summed.
    _pickupLeft = PICKUP_SECONDS;
    SetActiveOf(_pickup.Get(), true);
    const Characters* roster = _roster.Get();
    const Switchable* rider = roster ? roster->Current() : nullptr;
    Engine::SceneObject* sparkle = _sparkle.Get();
    if (Engine::ParticleSystem* sparkles = _sparkles.Get(); sparkles && sparkle && rider) {
        sparkle->SetPosition(rider->Object().Position() + glm::vec3(0.0f, 1.4f, 0.0f));
        sparkles->Emit(14);
    }
}

void CombatHud::UpdatePickup(const Engine::SceneObject* rider) {
    Engine::SceneObject* pop = _pickup.Get();
    if (!pop || _pickupLeft <= 0.0f) return;
    _pickupLeft -= DeltaTime();
    if (_pickupLeft <= 0.0f) {
        SetActiveOf(pop, false);
        return;
    }
    // Runs from 0 to 1 over the pop's life. The scale grows from 0.6 to 1.4 at t = 0.2, then
    // shrinks to 1.0 at t = 0.6 and holds there while the pop keeps rising.
    const float t = 1.0f - _pickupLeft / PICKUP_SECONDS;
    PlaceBar(pop, rider, PICKUP_HEIGHT + PICKUP_RISE * t);
    // A quick pop larger than life, then settling while it rises.
    const float scale = t < 0.2f ? 0.6f + 4.0f * t : 1.4f - 0.4f * std::min(1.0f, (t - 0.2f) * 2.5f);
    pop->SetLocalScale(glm::vec3(scale));
}

// The callbacks hold a plain pointer to this object, so each source that still exists has to drop
// them before it goes.
void CombatHud::OnDestroyed() {
    if (Engine::ObservableValue<int>* picked = _picked.Get()) picked->OnValueChanged().RemoveOwner(this);
    MainPhase::OnBeginGlobal().RemoveOwner(this);
    if (LevelBossPhase* boss = _boss.Get()) boss->OnBlow().RemoveOwner(this);
    if (Characters* roster = _roster.Get()) roster->OnUpdated().RemoveOwner(this);
    if (FightingState* fight = _fight.Get()) fight->OnBegin().RemoveOwner(this);
    if (Health* health = _enemyHealth.Get()) health->OnUpdated().RemoveOwner(this);
}

// Runs when the roster reports an update. The old fight's subscription is removed before the new
// one is added, so being told of the same fighter twice does not leave two callbacks. The
// monster's bar keeps its last target until the new fighter's fight begins.
void CombatHud::Rebind(Switchable& switchable) {
    if (UI_CharacterWorldHealth* world = _riderWorld.Get()) {
        world->HideInstantly();
        world->SetHealth(switchable.GetHealth());
    }
    // The monster's bar follows whatever this fighter fights.
    if (FightingState* old = _fight.Get()) old->OnBegin().RemoveOwner(this);
    _fight = switchable.GetFightable();
    if (FightingState* fight = _fight.Get())
        fight->OnBegin().Add(
            [this](FightingState& f) {
                // The fight must have its enemy set by the time it announces its beginning;
                // without one the bar stays with the previous monster.
                Monster* monster = f.Enemy.Get();
                UI_CharacterWorldHealth* world = _monsterWorld.Get();
                if (!monster || !world) return;
                // Its aim point sits at its body's middle, whatever the monster's size.
                _enemy = monster->Target() ? monster->Target() : &monster->Object();
                world->HideInstantly();
                world->SetHealth(monster->GetHealth());
                world->Show();
                // Moving on to the next monster drops the last one's subscription, so its later
                // health changes no longer reach EnemyHit.
                if (Health* old = _enemyHealth.Get()) old->OnUpdated().RemoveOwner(this);
                _enemyHealth = monster->GetHealth();
                if (Health* health = _enemyHealth.Get())
                    health->OnUpdated().Add([this](Health& h) { EnemyHit(h); }, this);
            },
            this);
}

// Called on each health update of the current monster, but acts only once the health is used up.
void CombatHud::EnemyHit(Health& health) {
    if (health.Current() > 0 || &health != _enemyHealth.Get()) return;
    // Unsubscribing and clearing the handle keep further updates of a beaten monster from bursting
    // again. _enemy is left alone, since the burst and the bar still need its position.
    health.OnUpdated().RemoveOwner(this);
    _enemyHealth = nullptr;
    Engine::ParticleSystem* burst = _burst.Get();
    const Engine::SceneObject* enemy = _enemy.Get();
    if (!burst || !enemy) return;
    burst->Object().SetPosition(enemy->Position());
    burst->Emit(36);
}

// Turns a duel blow into a number over whoever was struck and a flash of the screen. A blow
// without damage shows neither.
void CombatHud::Blow(bool byRider, int damage) {
    const LevelBossPhase* boss = _boss.Get();
    if (!boss || damage <= 0) return;
    const LevelBossSpawn* spawn = boss->Boss();
    const DefaultMonster* monster = spawn ? spawn->GetMonster() : nullptr;
    const Characters* roster = _roster.Get();
    const Switchable* rider = roster ? roster->Current() : nullptr;
    // The target is the one who loses health: the boss's monster for the rider's blow, the rider
    // for the boss's. If it is null, PlaceBar leaves the number where it last stood.
    _blowTarget = byRider ? (monster ? &monster->Object() : nullptr) : (rider ? &rider->Object() : nullptr);
    std::snprintf(_blowBuffer.data(), _blowBuffer.size(), "-%d", damage);
    if (TextLabel* text = _blowText.Get()) {
        text->SetText(_blowBuffer.data());
        // The boss's losses in gold, the rider's in red.
        text->SetColor(byRider ? glm::vec4(1.0f, 0.86f, 0.29f, 1.0f) : glm::vec4(1.0f, 0.35f, 0.3f, 1.0f));
    }
    _blowLeft = BLOW_SECONDS;
    SetActiveOf(_blow.Get(), true);
    _flashLeft = FLASH_SECONDS;
    if (Engine::Graphic* flash = _flash.Get()) flash->Object().SetActive(true);
}

// The flash and the number have separate timers. The flash comes first because the early returns
// below would otherwise stop its fading.
void CombatHud::UpdateBlow() {
    if (_flashLeft > 0.0f) {
        _flashLeft -= DeltaTime();
        if (Engine::Graphic* flash = _flash.Get()) {
            glm::vec4 color = flash->Color();
            // Fades linearly from 0.45: with half the time left the alpha is 0.225. The lower
            // bound covers the last frame, when the timer has passed below zero.
            color.a = 0.45f * std::max(0.0f, _flashLeft / FLASH_SECONDS);
            flash->SetColor(color);
            if (_flashLeft <= 0.0f) flash->Object().SetActive(false);
        }
    }
    Engine::SceneObject* pop = _blow.Get();
    if (!pop || _blowLeft <= 0.0f) return;
    _blowLeft -= DeltaTime();
    if (_blowLeft <= 0.0f) {
        SetActiveOf(pop, false);
        return;
    }
    // As t goes from 0 to 1 the number rises from 3.2 to 4.4 above the target. Its scale goes from
    // 0.7 to 1.45 at t = 0.15 and is back at 1.0 shortly before t = 0.5.
    const float t = 1.0f - _blowLeft / BLOW_SECONDS;
    PlaceBar(pop, _blowTarget.Get(), 3.2f + 1.2f * t);
    const float scale = t < 0.15f ? 0.7f + 5.0f * t : 1.45f - 0.45f * std::min(1.0f, (t - 0.15f) * 3.0f);
    pop->SetLocalScale(glm::vec3(scale));
}

// Puts a canvas element over a point in the world. An inactive element is skipped, and a missing
// target or camera leaves it at its last place without hiding it.
void CombatHud::PlaceBar(Engine::SceneObject* bar, const Engine::SceneObject* target, float height) {
    if (!bar || !bar->ActiveSelf()) return;
    Engine::RectTransform* rect = bar->GetComponent<Engine::RectTransform>();
    const Engine::Camera* camera = _camera.Get();
    const Engine::UiCanvas* canvas = _canvas.Get();
    if (!rect || !camera || !canvas || !target) return;
    // The height is added before projecting, so it is in world units, not pixels.
    const glm::vec3 screen = camera->WorldToScreenPoint(target->Position() + glm::vec3(0.0f, height, 0.0f));
    // Behind the camera: out of sight, well off the canvas.
    if (screen.z <= 0.0f) {
        // A point behind a perspective camera would project mirrored and could land in plain view.
        rect->anchoredPosition = glm::vec2(-10000.0f);
        return;
    }
    glm::vec2 at = canvas->ScreenToCanvas(glm::vec2(screen.x, screen.y));
    // The safe area the screen's root keeps: its insets, left and bottom.
    const glm::vec4 insets = canvas->SafeInsets();
    // With insets of 40 left and 20 at the bottom, canvas point (500, 300) becomes (460, 280).
    at -= glm::vec2(insets.x, insets.y);
    rect->anchoredPosition = at;
}

void CombatHud::OnLateUpdate() {
    const LevelSequence* sequence = LevelSequence::Instance();
    const Phase* phase = sequence ? sequence->Current() : nullptr;
    const bool riding = dynamic_cast<const MainPhase*>(phase) != nullptr;
    const LevelBossPhase* boss = _boss.Get();
    // Compares with the bound phase itself, so another boss phase would not count as this duel.
    const bool dueling = boss && phase == boss;
    SetActiveOf(_root.Get(), riding || dueling);
    // The ride's displays give the duel the screen.
    SetActiveOf(_riderHealth.Get(), !dueling);
    SetActiveOf(_ammo.Get(), !dueling);
    if (!riding && !dueling) {
        // Forgetting the lit multiplier makes the next win count as a change, even at the same
        // value, so its text and count start afresh. The return also holds the timers below until
        // the HUD is shown again.
        _litMultiplier = 0;
        return;
    }

    if (_goLeft > 0.0f) {
        _goLeft -= DeltaTime();
        if (_goLeft <= 0.0f) SetActiveOf(_go.Get(), false);
    }
    const Characters* roster = _roster.Get();
    const Switchable* current = roster ? roster->Current() : nullptr;
    PlaceBar(_riderBar.Get(), current ? &current->Object() : nullptr, RIDER_BAR_HEIGHT);
    UpdatePickup(current ? &current->Object() : nullptr);
    PlaceBar(_monsterBar.Get(), _enemy.Get(), MONSTER_BAR_HEIGHT);
    UpdateBlow();
    if (dueling)
        UpdateDuel();
    else {
        // UpdateDuel does not run during the ride, so its groups have to be put away here.
        SetActiveOf(_duel.Get(), false);
        SetActiveOf(_multiplierGroup.Get(), false);
    }
}

// Uses the boss phase without a null check: call it only while dueling, which OnLateUpdate
// establishes first. Until the duel is resolved it drives prompt, meter and health; afterwards,
// the multiplier and the gem count.
void CombatHud::UpdateDuel() {
    const LevelBossPhase& boss = *_boss.Get();
    const bool duel = !boss.HasResolved();
    SetActiveOf(_duel.Get(), duel);
    if (duel) {
        // The prompt waits for the rider to stand in range; the meter fills with the taps toward
        // the next blow and drains while the rider strikes.
        SetActiveOf(_duelPrompt.Get(), !boss.IsMovingInRange());
        const float cooling = boss.PlayerInputCounter();
        // At least 1, so the division below cannot be by zero. With 3 taps of 10 the meter stands
        // at 0.3; while cooling with 0.5 left of a delay of 2, at 0.25.
        const int needed = std::max(1, boss.TapsToTriggerAttack());
        _meterShown =
            cooling > 0.0f && boss.PlayerInputDelay() > 0.0f
                ? std::clamp(cooling / boss.PlayerInputDelay(), 0.0f, 1.0f)
                : std::clamp(static_cast<float>(boss.TotalTaps()) / static_cast<float>(needed), 0.0f, 1.0f);
        if (Engine::Image* meter = _meter.Get(); meter && meter->FillAmount() != _meterShown)
            meter->SetFillAmount(_meterShown);
        const float duelHealth = static_cast<float>(LevelBossPhase::DUEL_HEALTH);
        if (Engine::Image* bar = _playerDuel.Get())
            bar->SetFillAmount(std::clamp(static_cast<float>(boss.PlayerHealth()) / duelHealth, 0.0f, 1.0f));
        if (Engine::Image* bar = _bossDuel.Get())
            bar->SetFillAmount(std::clamp(static_cast<float>(boss.BossHealth()) / duelHealth, 0.0f, 1.0f));
    }
    // Won: the multiplier the thrown boss reaches lights up, with the level's gems multiplied.
    const int multiplier = _multiplier ? _multiplier.Get()->Get() : 0;
    // x1 is the strip before the boss reaches its first segment: nothing to light yet.
    const bool lit = !duel && boss.PlayerWon() && multiplier > 1;
    SetActiveOf(_multiplierGroup.Get(), lit);
    if (!lit) {
        _litMultiplier = 0;
        // No count is ever negative, so -1 makes the first lit frame write its text.
        _shownGems = -1;
        if (duel) _collected = 0;
        return;
    }
    // The level's gems as they stood when the boss was thrown (the phase pays them at its end
    // and clears the count), counted up to the multiplied total.
    const int gems = _gems ? std::max(0, _gems.Get()->Get()) : 0;
    // A higher segment restarts the count from the unmultiplied gems instead of going on from the
    // number reached.
    if (multiplier != _litMultiplier) {
        _litMultiplier = multiplier;
        std::snprintf(_buffer.data(), _buffer.size(), "x%d", multiplier);
        if (TextLabel* text = _multiplierText.Get()) text->SetText(_buffer.data());
        _countTime = 0.0f;
    }
    // A zero is ignored so the kept number survives the phase clearing the counter while the total
    // is still on screen.
    if (gems > 0) _collected = gems;
    _countTime += DeltaTime();
    // Widened before multiplying, so a large product does not overflow an int. With 300 gems at x3
    // the total is 900, and halfway through the count the text reads "300 x 3 = 600 gems".
    const long long total = static_cast<long long>(_collected) * multiplier;
    const float t = std::clamp(_countTime / COUNT_SECONDS, 0.0f, 1.0f);
    const long long counted = _collected + static_cast<long long>(static_cast<float>(total - _collected) * t);
    // The text is rewritten only when the whole number changes, not on each frame.
    if (counted != _shownGems) {
        _shownGems = counted;
        std::snprintf(_buffer.data(), _buffer.size(), "%d x %d = %lld gems", _collected, multiplier, counted);
        if (TextLabel* text = _multipliedGems.Get()) text->SetText(_buffer.data());
    }
}

} // namespace Morvane
