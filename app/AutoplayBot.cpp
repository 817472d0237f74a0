#include "app/AutoplayBot.h"

#include "ads/UI_BonusLevelOffer.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/DefaultObstacle.h"
#include "combat/DefeatPhase.h"
#include "combat/DetonatorTrigger.h"
#include "combat/FightingState.h"
#include "combat/LevelBossPhase.h"
#include "combat/MovementState.h"
#include "combat/Pickable.h"
#include "combat/Switchable.h"
#include "economy/CurrencyKeys.h"
#include "economy/GoToChestRoomPhase.h"
#include "economy/ProgressPhase.h"
#include "economy/ReportPhase.h"
#include "economy/Rewards.h"
#include "economy/RewardsPhase.h"
#include "economy/UI_ProgressPhase.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/States.h"
#include "flow/TapToBeginPhase.h"
#include "movement/Mover.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/service/AdService.h"
#include "platform/spline/PathWalker.h"
#include "platform/ui/UiCanvas.h"
#include "ui/UI_Button.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Morvane {

namespace {

constexpr float DEFAULT_STEP = 1.0f / 60.0f;
// Lanes are tried this far apart across the level's limits (fewer on a very wide course).
constexpr float LANE_SPACING = 0.2f;
// Lane scores: a pickup in reach, an obstacle in the way, and a small price per unit of sideways
// travel so that the rider stays put when nothing ahead matters (and ties go to the nearer lane).
constexpr float PICKUP_VALUE = 1.0f;
// A detonator's pad clears what lies ahead: worth a few pickups.
constexpr float PAD_VALUE = 3.0f;
// The lanes remembered for a late reaction; at 60 frames a second, over eight seconds of them.
constexpr std::size_t CHOICES_KEPT = 512;
constexpr float OBSTACLE_COST = 25.0f;
constexpr float TRAVEL_COST = 0.05f;
// Half widths used when a thing has no collision volume.
constexpr float PICKUP_HALF_WIDTH = 0.5f;
constexpr float OBSTACLE_HALF_WIDTH = 0.8f;
constexpr float RIDER_HALF_WIDTH = 0.5f;
// The steering finger lifts and comes back to the middle once it has strayed this share of the
// screen's width from it, as a thumb would before it reaches the edge.
constexpr float FINGER_REACH = 0.3f;
// The finger does not move for corrections smaller than this (path units).
constexpr float SIDE_TOLERANCE = 1e-3f;

const glm::vec3 UP{0.0f, 1.0f, 0.0f};

} // namespace

AutoplayBot::Skill AutoplayBot::Skill::Level(float level) {
    const float s = std::clamp(level, 0.0f, 1.0f);
    Skill skill;
    skill.reactionDelay = (1.0f - s) * 0.5f;
    skill.steeringError = (1.0f - s) * 1.2f;
    skill.tapRate = 2.5f + s * (Skill{}.tapRate - 2.5f);
    return skill;
}

AutoplayBot::AutoplayBot(const Tuning& tuning) : _tuning(tuning) {
    _pickables.reserve(256);
    _obstacles.reserve(128);
    _pads.reserve(16);
    _things.reserve(384);
    _buttons.reserve(16);
    _choices.reserve(CHOICES_KEPT);
}

AutoplayBot::AutoplayBot(const Skill& skill, std::uint64_t seed, const Tuning& tuning) : AutoplayBot(tuning) {
    _skill = skill;
    if (skill.tapRate > 0.0f) _tuning.tapInterval = 1.0f / skill.tapRate;
    _misjudge.Seed(seed);
    _picks.Seed(seed ^ 0x9e3779b97f4a7c15ull);
    _meta = AutoplayMeta({}, seed);
}

void AutoplayBot::BeforeFrame(Engine::Scene& scene) {
    const float last = scene.GetTime().UnscaledDeltaTime();
    BeforeFrame(scene, last > 0.0f ? last : DEFAULT_STEP);
}

void AutoplayBot::BeforeFrame(Engine::Scene& scene, float dt) {
    const LevelSequence* sequence = LevelSequence::Instance();
    Phase* phase = sequence ? sequence->Current() : nullptr;

    Mode mode = Mode::Waiting;
    Mover* steered = nullptr;
    if (dynamic_cast<TapToBeginPhase*>(phase)) {
        mode = Mode::Starting;
    } else if (LevelBossPhase* boss = dynamic_cast<LevelBossPhase*>(phase)) {
        if (!boss->HasResolved() && !boss->IsMovingInRange()) mode = Mode::Tapping;
    } else if (dynamic_cast<MainPhase*>(phase)) {
        const Characters* roster = Characters::Instance();
        const Switchable* rider = roster ? roster->Current() : nullptr;
        const Character* character = rider ? rider->GetCharacter() : nullptr;
        const States* states = character ? character->GetStates() : nullptr;
        State* state = states ? states->Current() : nullptr;
        if (dynamic_cast<MovementState*>(state)) {
            steered = rider->GetMover();
            if (steered) mode = Mode::Steering;
        } else if (const FightingState* fight = dynamic_cast<FightingState*>(state)) {
            // A tap battle fires one shot per tap; in any other fight the weapon fires by itself
            // and the rider stands, so the finger rests.
            if (fight->State == CameraState::EnemyTap && fight->ShootingBegan()) mode = Mode::Tapping;
        }
    }

    if (mode == Mode::Waiting && Choose(scene, phase))
        mode = Mode::Choosing;
    else if (mode != Mode::Choosing)
        _screen = nullptr;

    if (mode != _mode) {
        if (_mode == Mode::Starting) _dragFrame = -1;
        if (mode == Mode::Starting) _meta.OnStartScreen();
        // A new stretch of riding is seen afresh.
        if (mode == Mode::Steering) {
            _choices.clear();
            _choiceHead = 0;
        }
        // The first tap of a tapping spell comes at once.
        if (mode == Mode::Tapping) _tapClock = _tuning.tapInterval;
        _mode = mode;
    }

    switch (mode) {
    case Mode::Starting:
        Start(scene);
        break;
    case Mode::Steering:
        Steer(scene, *steered, dt * scene.GetTime().TimeScale());
        break;
    case Mode::Tapping:
        Tap(scene, dt);
        break;
    case Mode::Waiting:
        if (_down) Lift(scene);
        break;
    case Mode::Choosing:
        break;
    }
}

bool AutoplayBot::Choose(Engine::Scene& scene, const Phase* phase) {
    const bool defeat = dynamic_cast<const DefeatPhase*>(phase) != nullptr;
    const bool rewards = dynamic_cast<const RewardsPhase*>(phase) != nullptr;
    const bool progress = dynamic_cast<const ProgressPhase*>(phase) != nullptr;
    const bool report = dynamic_cast<const ReportPhase*>(phase) != nullptr;
    const bool goToChestRoom = dynamic_cast<const GoToChestRoomPhase*>(phase) != nullptr;
    if (!defeat && !rewards && !progress && !report && !goToChestRoom) return false;
    if (phase != _screen) {
        // A new visit: one draw decides whether it takes the video offered here.
        _screen = phase;
        _watch = _picks.Value() < VIDEO_CHANCE;
        _videosTried = 0;
        _pressWait = PRESS_WAIT_FRAMES;
    }
    if (_down) {
        Lift(scene); // a press is a touch on one frame and its release on the next
        return true;
    }
    if (progress) {
        // A new part of the progress screen (the unlock offer, the buttons) pops in: it is pressed
        // once it has settled, as a player would.
        const auto* screen = static_cast<const ProgressPhase*>(phase)->UI_Progress();
        const int stage = screen ? static_cast<int>(screen->CurrentStage()) : -1;
        if (stage != _stage) {
            _stage = stage;
            _pressWait = std::max(_pressWait, PRESS_WAIT_FRAMES);
        }
    }
    if (_pressWait > 0) {
        --_pressWait; // screens pop in and buttons answer after their animation
        return true;
    }
    const Engine::AdService* ads = scene.FindService<Engine::AdService>();
    if (ads && ads->Current()) return true; // a video plays: its own screen, its own end
    bool pressed = false;
    const bool video = _watch && _videosTried < 2;
    if (defeat) {
        if (video && _videosTried == 0 && PressFirst(scene, {"Revive"})) {
            ++_videosTried;
            pressed = true;
        } else {
            pressed = PressFirst(scene, {"Retry"});
        }
    } else if (rewards) {
        const Rewards* room = scene.FindObjectOfType<Rewards>();
        const CurrencyKeys* keys = CurrencyKeys::Instance();
        if (room && keys && keys->Currency() > 0) {
            // A shut chest, picked at random among those left.
            int shut[Rewards::COUNT];
            int count = 0;
            for (std::size_t i = 0; i < room->Awards().size() && count < Rewards::COUNT; ++i)
                if (!room->Awards()[i].Claimed()) shut[count++] = static_cast<int>(i);
            if (count > 0) {
                char name[16];
                std::snprintf(name, sizeof name, "Chest%d", shut[_picks.Range(0, count)]);
                pressed = PressByName(scene, name);
            }
        }
        if (!pressed && video && PressFirst(scene, {"ChestMoreKeys"})) {
            ++_videosTried;
            pressed = true;
        }
        if (!pressed) pressed = PressFirst(scene, {"ChestNext", "ChestNo"});
    } else if (progress) {
        if (const char* unlock = _meta.UnlockChoice(scene)) {
            pressed = PressByName(scene, unlock); // the won creature: claimed or skipped
        } else if (video && PressFirst(scene, {"ProgressVideo"})) {
            _videosTried = 2; // one video here; a failed one leaves the claim
            pressed = true;
        } else {
            pressed = PressFirst(scene, {"ProgressNo"});
        }
    } else if (goToChestRoom) {
        pressed = PressFirst(scene, {"GoToChestRoomNext"});
    } else {
        pressed = PressFirst(scene, {"ReportChest", "ReportNext"});
    }
    if (pressed) _pressWait = PRESS_WAIT_FRAMES;
    return true;
}

bool AutoplayBot::PressFirst(Engine::Scene& scene, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (PressByName(scene, name)) return true;
    return false;
}

void AutoplayBot::Start(Engine::Scene& scene) {
    const glm::vec2 screen = scene.GetInput().ScreenSize();
    // The gallery, the offers, a video playing: each press on one frame, the release on the next.
    if (_meta.Wants(scene)) {
        if (_down)
            Lift(scene);
        else if (_pressWait > 0)
            --_pressWait; // the button answers after its animation
        else if (const char* name = _meta.Next(scene)) {
            // Not on screen yet (a screen popping in): tried again a few frames on.
            const bool landed = PressByName(scene, name);
            _meta.Pressed(name, landed);
            _pressWait = landed ? PRESS_WAIT_FRAMES : 5;
        }
        _dragFrame = -1;
        return;
    }
    if (_dragFrame < 0) {
        // A finger still down from before comes up first: the drag must begin with a press.
        if (_down) {
            Lift(scene);
            return;
        }
        _dragStart = StartPoint(scene, screen);
        Press(scene, _dragStart);
        _dragFrame = 0;
        return;
    }
    ++_dragFrame;
    const int frames = std::max(_tuning.dragFrames, 1);
    if (_dragFrame <= frames) {
        const float share = static_cast<float>(_dragFrame) / static_cast<float>(frames);
        MoveTo(scene, _dragStart + glm::vec2(0.0f, _tuning.dragPixels * share));
        return;
    }
    // The finger stays down, ready to steer. If the screen has not led on by now (an offer in
    // front of it, say), it lifts and tries again.
    if (_dragFrame > frames + _tuning.dragRetryFrames) {
        Lift(scene);
        _dragFrame = -1;
    }
}

void AutoplayBot::Steer(Engine::Scene& scene, Mover& mover, float gameDt) {
    const glm::vec2 screen = scene.GetInput().ScreenSize();
    const glm::vec2 middle = screen * 0.5f;
    if (!_down) {
        Press(scene, middle);
        return;
    }
    if (std::abs(_position.x - middle.x) > FINGER_REACH * screen.x) {
        Lift(scene);
        return;
    }

    const Engine::SceneObject* rider = mover.Transform();
    const float riderHalfWidth = rider ? HalfWidth(*rider, RIDER_HALF_WIDTH) : RIDER_HALF_WIDTH;
    const float low = std::min(mover.Min(), mover.Max());
    const float high = std::max(mover.Min(), mover.Max());
    const float now = static_cast<float>(scene.GetTime().TimeSinceStart());
    // Each glance at the course misjudges where everything on it lies by the same offset.
    if (_skill.steeringError > 0.0f && now >= _nextGlance) {
        _error = _misjudge.Range(-_skill.steeringError, _skill.steeringError);
        _nextGlance = now + GLANCE;
    }
    _targetSide = Delayed(ChooseSide(scene, mover, riderHalfWidth), now, low, high);

    // The mover turns a touch's horizontal movement h (pixels) into SideDistance -= h x gain x
    // frame time, so the movement that asks for a given change is found from the same terms.
    const float gain = mover.SideSpeedTouch();
    if (!(gain > 0.0f) || !(gameDt > 0.0f)) return;
    const float most = _tuning.sideSpeed * gameDt;
    const float change = std::clamp(_targetSide - mover.SideDistance, -most, most);
    if (std::abs(change) < SIDE_TOLERANCE) return;
    MoveTo(scene, _position + glm::vec2(-change / (gain * gameDt), 0.0f));
}

void AutoplayBot::Tap(Engine::Scene& scene, float dt) {
    _tapClock += dt;
    // A tap is one frame down; the next frame lifts the finger (a steering finger lifts first).
    if (_down) {
        Lift(scene);
        return;
    }
    const float interval = std::max(_tuning.tapInterval, 0.0f);
    if (_tapClock < interval) return;
    // Steady taps: the clock keeps the remainder, but a long frame never owes a burst.
    _tapClock = std::min(_tapClock - interval, interval);
    Press(scene, scene.GetInput().ScreenSize() * 0.5f);
    ++_taps;
}

void AutoplayBot::Press(Engine::Scene& scene, glm::vec2 position) {
    scene.GetInput().FeedTouch(FINGER, Engine::TouchPhase::Began, position);
    _down = true;
    _position = position;
}

bool AutoplayBot::PressByName(Engine::Scene& scene, std::string_view name) {
    glm::vec2 at(0.0f);
    if (!Engine::UiCanvas::FindPressPoint(scene, name, at)) return false;
    Press(scene, at);
    return true;
}

void AutoplayBot::MoveTo(Engine::Scene& scene, glm::vec2 position) {
    scene.GetInput().FeedTouch(FINGER, Engine::TouchPhase::Moved, position);
    _position = position;
}

void AutoplayBot::Lift(Engine::Scene& scene) {
    scene.GetInput().FeedTouch(FINGER, Engine::TouchPhase::Ended, _position);
    _down = false;
}

glm::vec2 AutoplayBot::StartPoint(Engine::Scene& scene, glm::vec2 screen) {
    // The middle of the screen, moved up past any button it would land on (the begin button sits
    // low in the middle; a press on it never begins the ride). Done once per drag.
    glm::vec2 point = screen * 0.5f;
    std::vector<UI_Button*>& buttons = _buttons;
    buttons.clear();
    scene.FindObjectsOfType(buttons);
    const float step = screen.y * 0.05f;
    for (int tries = 0; tries < 8; ++tries) {
        const bool covered = std::any_of(buttons.begin(), buttons.end(),
                                         [&](const UI_Button* b) { return b->Contains(point); });
        if (!covered) break;
        point.y += step;
    }
    point.y = std::min(point.y, screen.y - _tuning.dragPixels - 1.0f);
    return point;
}

float AutoplayBot::HalfWidth(const Engine::SceneObject& object, float fallback) {
    const Engine::Collider* collider = object.GetComponent<Engine::Collider>();
    if (!collider) collider = object.GetComponentInChildren<Engine::Collider>();
    if (!collider) return fallback;
    const Engine::ColliderShape& shape = collider->Shape();
    const glm::vec3 scale = glm::abs(collider->Object().LossyScale());
    const float across = std::max(scale.x, scale.z);
    switch (shape.kind) {
    case Engine::ColliderShape::Kind::Box:
        return 0.5f * std::max(shape.size.x * scale.x, shape.size.z * scale.z);
    case Engine::ColliderShape::Kind::Sphere:
        return shape.radius * std::max(across, scale.y);
    case Engine::ColliderShape::Kind::Capsule:
        return shape.axis == 1 ? shape.radius * across : 0.5f * shape.height * across;
    }
    return fallback;
}

float AutoplayBot::Delayed(float chosen, float now, float low, float high) {
    if (!(_skill.reactionDelay > 0.0f)) return chosen;
    if (_choices.size() == _choices.capacity()) {
        _choices.erase(_choices.begin(), _choices.begin() + static_cast<std::ptrdiff_t>(_choiceHead));
        _choiceHead = 0;
    }
    if (_choices.size() < _choices.capacity()) _choices.push_back({now, chosen});
    // The newest choice old enough to be acted on; until there is one, the oldest seen.
    while (_choiceHead + 1 < _choices.size() && _choices[_choiceHead + 1].time <= now - _skill.reactionDelay)
        ++_choiceHead;
    return std::clamp(_choices[_choiceHead].side, low, high);
}

float AutoplayBot::ChooseSide(Engine::Scene& scene, const Mover& mover, float riderHalfWidth) {
    const float low = std::min(mover.Min(), mover.Max());
    const float high = std::max(mover.Min(), mover.Max());
    const float current = std::clamp(mover.SideDistance, low, high);
    const Engine::PathWalker* walker = mover.Walker();
    if (!walker || high - low < SIDE_TOLERANCE) return current;

    // The rider's path frame: the walker's point, the path direction on the ground, and the
    // sideways direction the mover uses (forward x up, the rider's left).
    glm::vec3 forward = walker->GetDirection();
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-6f) return current;
    forward = glm::normalize(forward);
    const glm::vec3 side = glm::cross(forward, UP);
    const glm::vec3 origin = walker->GetPosition();
    const float window = std::max(_tuning.lookAhead, 1.0f);

    // Where a thing sits across the path: its distance from the path's nearest point, on the side
    // the sideways direction gives (the path may bend within the window).
    auto lateralOf = [&](const glm::vec3& position) {
        glm::vec3 offset = position - mover.GetCenter(position);
        offset.y = 0.0f;
        const float distance = glm::length(offset);
        return (glm::dot(offset, side) < 0.0f ? -distance : distance) + _error;
    };

    _things.clear();
    _pickables.clear();
    scene.FindObjectsOfType(_pickables);
    for (const Pickable* pickable : _pickables) {
        if (pickable->PickedUp() || pickable->Attracting()) continue;
        const glm::vec3 position = pickable->Object().Position();
        const float along = glm::dot(position - origin, forward);
        if (along < -riderHalfWidth || along > window) continue;
        _things.push_back({along, lateralOf(position),
                           HalfWidth(pickable->Object(), PICKUP_HALF_WIDTH) + riderHalfWidth, false});
    }
    _pads.clear();
    scene.FindObjectsOfType(_pads);
    for (const DetonatorTrigger* pad : _pads) {
        if (pad->Pressed()) continue;
        const glm::vec3 position = pad->Object().Position();
        const float along = glm::dot(position - origin, forward);
        if (along < -riderHalfWidth || along > window) continue;
        _things.push_back({along, lateralOf(position),
                           HalfWidth(pad->Object(), PICKUP_HALF_WIDTH) + riderHalfWidth, false, PAD_VALUE});
    }
    _obstacles.clear();
    scene.FindObjectsOfType(_obstacles);
    for (const DefaultObstacle* obstacle : _obstacles) {
        if (obstacle->Collided()) continue;
        const glm::vec3 position = obstacle->Object().Position();
        const float halfWidth = HalfWidth(obstacle->Object(), OBSTACLE_HALF_WIDTH);
        const float along = glm::dot(position - origin, forward);
        if (along < -(halfWidth + riderHalfWidth) || along > window) continue;
        _things.push_back(
            {along, lateralOf(position), halfWidth + riderHalfWidth + _tuning.obstacleMargin, true});
    }

    const int lanes = std::clamp(static_cast<int>((high - low) / LANE_SPACING) + 1, 2, MAX_LANES);
    int best = 0;
    float bestScore = 0.0f;
    for (int i = 0; i < lanes; ++i) {
        const float lane = low + (high - low) * static_cast<float>(i) / static_cast<float>(lanes - 1);
        float score = -TRAVEL_COST * std::abs(lane - current);
        for (const Thing& thing : _things) {
            const float gap = std::abs(lane - thing.lateral);
            if (gap >= thing.reach) continue;
            // Nearer things count more: they are the ones that cannot wait.
            const float weight = 0.25f + 1.0f - std::max(thing.along, 0.0f) / window;
            if (thing.obstacle)
                score -= OBSTACLE_COST * weight;
            else
                score += PICKUP_VALUE * thing.value * weight * (1.0f - 0.5f * gap / thing.reach);
        }
        if (i == 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return low + (high - low) * static_cast<float>(best) / static_cast<float>(lanes - 1);
}

} // namespace Morvane
