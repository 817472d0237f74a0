// The game camera's framing on a phone held upright, over every shipped level: the autoplay plays
// each level headless, and at frames picked along the run (the ride, every fight, the opening of
// the boss duel) the rider, the monster it fights and the boss are projected through the game
// camera at a common phone screen and at a tall one. They must stand inside the picture with a
// margin, and a fought monster must stand tall enough to read.
#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/LevelResults.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/DefaultMonster.h"
#include "combat/FightingState.h"
#include "combat/Health.h"
#include "combat/LevelBossPhase.h"
#include "combat/LevelBossSpawn.h"
#include "combat/Monster.h"
#include "combat/MovementState.h"
#include "combat/Switchable.h"
#include "data/AssetCheck.h"
#include "flow/LevelManager.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/States.h"
#include "movement/DefaultCamera.h"
#include "movement/Mover.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettings.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace Morvane {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 150;
// A ride is looked at every quarter second, a fight every sixth.
constexpr int kRideEvery = 15, kFightEvery = 10;
// The camera glides into a fight's view, back from it, from the start view into the ride and to a
// new rider's views, over about a second; the framing counts once it is there.
constexpr int kFightSettleFrames = 45, kRideSettleFrames = 60;

struct Screen {
    const char* name;
    int width, height;
};
const Screen kScreens[] = {{"1080x1920", 1080, 1920}, {"1080x2400", 1080, 2400}};

// Shares of the screen kept clear: the sides, the top under the heads-up bars, the bottom.
constexpr float kSideMargin = 0.04f, kTopMargin = 0.12f, kBottomMargin = 0.04f;
// A fought monster stands at least this share of the screen's width tall: about 110 pixels on a
// phone 1080 pixels wide, whatever its height (a taller phone shows the same width of the course).
constexpr float kReadableHeight = 0.10f;
// A rider's height and half width on its mount, in scene units.
constexpr float kRiderHeight = 2.2f, kRiderHalfWidth = 0.5f;

struct LevelRun {
    const char* name;
    int index;         // its place in the catalogue's run
    int beaten;        // the count of beaten levels it is played at (the extra levels come at theirs)
    bool fights, duel; // whether it has fights, and a boss duel (a tap road ends without one)
};
const LevelRun kLevels[] = {
    {"meadow", 0, 0, true, true},     {"lagoon", 1, 1, true, true},        {"peaks", 2, 2, true, true},
    {"orchard", 3, 3, true, true},    {"shoals", 4, 4, true, true},        {"updraft", 5, 5, true, true},
    {"quarry", 6, 6, true, true},     {"treasureCove", 7, 7, false, true}, {"ruins", 8, 8, true, false},
    {"storm", 9, 9, true, true},      {"abyss", 10, 10, true, true},       {"volcano", 11, 11, true, true},
    {"goldrush", 0, 15, false, true}, {"dragonDen", 0, 25, true, true},
};

// Names the case in the test list.
void PrintTo(const LevelRun& run, std::ostream* out) {
    *out << run.name;
}

// How one body sits in one picture: its extent in shares of the screen (x from the left, y from
// the bottom), and whether it is in front of the camera at all.
struct Placed {
    bool inFront = true;
    float left = 1.0f, right = 0.0f, bottom = 1.0f, top = 0.0f;
    float Height() const { return top - bottom; }
    bool Inside() const {
        return inFront && left >= kSideMargin && right <= 1.0f - kSideMargin && bottom >= kBottomMargin &&
               top <= 1.0f - kTopMargin;
    }
};

// The game's lens as a screen of another size would see it: the same pose, the angle the camera
// gives that screen's shape.
Engine::ScreenCamera LensAt(const DefaultCamera& camera, const Screen& screen) {
    Engine::ScreenCamera view = camera.Camera()->View();
    view.SetScreenSize(screen.width, screen.height);
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    view.SetFieldOfView(
        DefaultCamera::LensFieldOfView(camera.ViewFieldOfView(), aspect, camera.ReferenceAspect()));
    return view;
}

// A body standing at `feet`, `height` tall and `halfWidth` to each side as the camera sees it.
Placed Place(const Engine::ScreenCamera& view, glm::vec3 feet, float height, float halfWidth) {
    const glm::vec3 right = view.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up(0.0f, height, 0.0f);
    const glm::vec3 corners[] = {feet - right * halfWidth, feet + right * halfWidth,
                                 feet + up - right * halfWidth, feet + up + right * halfWidth};
    Placed placed;
    for (const glm::vec3& corner : corners) {
        const glm::vec3 p = view.WorldToScreenPoint(corner);
        if (p.z <= view.NearClip()) placed.inFront = false;
        const float x = p.x / static_cast<float>(view.ScreenWidth());
        const float y = p.y / static_cast<float>(view.ScreenHeight());
        placed.left = std::min(placed.left, x);
        placed.right = std::max(placed.right, x);
        placed.bottom = std::min(placed.bottom, y);
        placed.top = std::max(placed.top, y);
    }
    return placed;
}

// A monster's height: its aim point sits at the middle of its body.
float MonsterHeight(const Monster& monster) {
    const Engine::SceneObject* aim = monster.Target();
    const float middle = aim ? aim->Position().y - monster.Object().Position().y : 0.0f;
    return std::max(2.0f * middle, 0.5f);
}

// What was looked at, and every look that failed, gathered by kind (the moment, who, the screen
// and what failed) so that one fault of the framing reads as one line with its worst case.
class Framing {
public:
    int looked = 0, fights = 0, bossOpenings = 0;

    void Check(int frame, const char* moment, const char* who, const Placed& placed, const Screen& screen,
               bool readable, float steered) {
        ++looked;
        char worst[160];
        if (!placed.Inside()) {
            std::snprintf(worst, sizeof worst, "x %.2f..%.2f, y %.2f..%.2f%s, steered %.1f%s", placed.left,
                          placed.right, placed.bottom, placed.top,
                          placed.inFront ? "" : " (behind the camera)", steered, Detail());
            Add(std::string(moment) + ", " + screen.name + ": " + who + " out of frame", frame, OutBy(placed),
                worst);
        }
        const float tall =
            placed.Height() * static_cast<float>(screen.height) / static_cast<float>(screen.width);
        if (readable && tall < kReadableHeight) {
            std::snprintf(worst, sizeof worst, "%.3f of the screen's width tall", tall);
            Add(std::string(moment) + ", " + screen.name + ": " + who + " too small", frame,
                kReadableHeight - tall, worst);
        }
    }

    // What else a failed look reports (the camera's state, where the monster stood).
    char detail[120] = "";
    const char* Detail() const { return detail; }

    bool Clean() const { return _kinds.empty(); }
    std::string Report() const {
        std::string text;
        char line[400];
        for (const Kind& kind : _kinds) {
            std::snprintf(line, sizeof line, "%s: %d looks from frame %d; worst at frame %d: %s\n",
                          kind.what.c_str(), kind.count, kind.first, kind.worstFrame, kind.worst.c_str());
            text += line;
        }
        return text;
    }

private:
    struct Kind {
        std::string what;
        int count = 0, first = 0, worstFrame = 0;
        float by = -1.0f;
        std::string worst;
    };

    // How far past the margins a body reaches, in shares of the screen.
    static float OutBy(const Placed& p) {
        if (!p.inFront) return 10.0f;
        return std::max({kSideMargin - p.left, p.right - (1.0f - kSideMargin), kBottomMargin - p.bottom,
                         p.top - (1.0f - kTopMargin)});
    }

    void Add(const std::string& what, int frame, float by, const char* worst) {
        auto found = std::find_if(_kinds.begin(), _kinds.end(),
                                  [&what](const Kind& kind) { return kind.what == what; });
        if (found == _kinds.end()) {
            _kinds.push_back({what, 0, frame, frame, -1.0f, {}});
            found = _kinds.end() - 1;
        }
        ++found->count;
        if (by > found->by) {
            found->by = by;
            found->worstFrame = frame;
            found->worst = worst;
        }
    }

    std::vector<Kind> _kinds;
};

void PlayLevel(const AssetLibrary& assets, const LevelRun& run, Framing& framing) {
    Engine::MemorySettings settings;
    settings.SetInt(LevelManager::CURRENT_LEVEL_INDEX_NAME, run.index);
    settings.SetInt(LevelManager::HOW_MANY_LEVELS_NAME, run.beaten);
    // An extra level comes once the handcrafted run is completed.
    const int handcrafted = static_cast<int>(assets.Catalogue().levels.size());
    if (run.beaten >= handcrafted)
        settings.SetInt(LevelManager::LEVEL_COMPLETED_NAME + std::to_string(handcrafted - 1), 1);
    Engine::Scene scene;
    scene.SetSettings(&settings);
    scene.GetRandom().Seed(1);
    GameScene::InitializeAtGameStart(settings);
    GameScene game = GameScene::Build(scene, assets);
    scene.Start();
    ASSERT_TRUE(game.Faults().empty()) << game.Faults().front();
    const DefaultCamera& camera = *game.Camera();
    const auto* bossPhase = static_cast<const LevelBossPhase*>(game.Phases()[GameScene::LevelBoss].Get());
    AutoplayBot bot;

    const Phase* previousPhase = nullptr;
    const Monster* fought = nullptr;
    const Switchable* filmed = nullptr;
    int fightFrames = 0, rideBegan = 0;
    for (int frame = 0; frame < kFrameLimit && game.Results()->Ended() < 1; ++frame) {
        bot.BeforeFrame(scene, kStep);
        scene.Step(kStep);
        if (frame == 0) {
            // The level is chosen before the first frame's ticks.
            ASSERT_TRUE(LevelManager::Instance());
            ASSERT_EQ(LevelManager::Instance()->Level().get(), assets.FindLevel(run.name).get())
                << "another level is played";
        }
        const Phase* phase = game.Sequence()->Current();
        const bool opening = phase == bossPhase && previousPhase != bossPhase;
        framing.detail[0] = '\0';
        previousPhase = phase;
        const Switchable* rider = game.Roster()->Current();
        const Character* character = rider ? rider->GetCharacter() : nullptr;
        const States* states = character ? character->Object().GetComponent<States>() : nullptr;
        const State* state = states ? states->Current() : nullptr;
        if (!rider) continue;
        if (rider != filmed) {
            // A new rider (a tamed monster taken over): the camera glides to its views first.
            filmed = rider;
            rideBegan = frame;
        }
        const glm::vec3 riderFeet = rider->Object().Position();
        const Mover* mover = rider->GetMover();
        const float steered = mover ? mover->SideDistance : 0.0f;

        if (opening) {
            // The duel opens on the boss: it stands in the picture from the phase's first frame.
            ++framing.bossOpenings;
            const LevelBossSpawn* boss = bossPhase->Boss();
            const Monster* monster = boss ? boss->GetMonster() : nullptr;
            if (!boss) continue;
            for (const Screen& screen : kScreens)
                framing.Check(frame, "the duel's opening", "the boss",
                              Place(LensAt(camera, screen), boss->Object().Position(),
                                    monster ? MonsterHeight(*monster) : 3.0f, 1.0f),
                              screen, false, steered);
            continue;
        }
        if (phase == bossPhase && !bossPhase->HasResolved() && !bossPhase->IsMovingInRange() &&
            frame % kRideEvery == 0) {
            // The duel itself, once the rider has walked up: both fighters in the picture.
            const LevelBossSpawn* boss = bossPhase->Boss();
            const Monster* monster = boss ? boss->GetMonster() : nullptr;
            for (const Screen& screen : kScreens) {
                const Engine::ScreenCamera view = LensAt(camera, screen);
                framing.Check(frame, "the duel", "the rider",
                              Place(view, riderFeet, kRiderHeight, kRiderHalfWidth), screen, false, steered);
                if (boss)
                    framing.Check(frame, "the duel", "the boss",
                                  Place(view, boss->Object().Position(),
                                        monster ? MonsterHeight(*monster) : 3.0f, 1.0f),
                                  screen, true, steered);
            }
        }
        if (!dynamic_cast<const MainPhase*>(phase)) {
            rideBegan = frame + 1;
            continue;
        }

        // The ride's framing counts a moment after the rider (re)starts moving: the camera glides
        // back from a fight's view, or from the start view, first.
        if (!dynamic_cast<const MovementState*>(state)) rideBegan = frame + 1;
        const FightingState* fight = rider->GetFightable();
        if (fight && state == fight && fight->Enemy) {
            const Monster* monster = fight->Enemy.Get();
            if (monster != fought) {
                fought = monster;
                fightFrames = 0;
                ++framing.fights;
            }
            ++fightFrames;
            {
                // Where the monster stands from the rider: ahead along the camera's heading, aside.
                const glm::vec3 to = monster->Object().Position() - riderFeet;
                const glm::vec3 ahead = camera.Object().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
                const glm::vec3 right = camera.Object().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
                std::snprintf(framing.detail, sizeof framing.detail,
                              ", camera state %d, the monster %.1f ahead and %.1f right of the rider",
                              static_cast<int>(camera.State), glm::dot(to, ahead), glm::dot(to, right));
            }
            const Health* health = monster->GetHealth();
            if (fightFrames < kFightSettleFrames || fightFrames % kFightEvery != 0 || !health ||
                health->Current() <= 0)
                continue;
            for (const Screen& screen : kScreens) {
                const Engine::ScreenCamera view = LensAt(camera, screen);
                framing.Check(frame, "a fight", "the rider",
                              Place(view, riderFeet, kRiderHeight, kRiderHalfWidth), screen, false, steered);
                framing.Check(frame, "a fight", "the monster",
                              Place(view, monster->Object().Position(), MonsterHeight(*monster), 0.5f),
                              screen, true, steered);
            }
        } else if (dynamic_cast<const MovementState*>(state) && frame % kRideEvery == 0 &&
                   frame - rideBegan >= kRideSettleFrames) {
            for (const Screen& screen : kScreens)
                framing.Check(frame, "the ride", "the rider",
                              Place(LensAt(camera, screen), riderFeet, kRiderHeight, kRiderHalfWidth), screen,
                              false, steered);
        }
    }
}

class CameraFraming : public testing::TestWithParam<LevelRun> {};

TEST_P(CameraFraming, RiderFoughtMonsterAndBossStayInThePortraitFrame) {
    AssetFaults faults;
    auto assets = AssetCheck::Load(AssetCheck::DefaultFolder(), faults);
    ASSERT_TRUE(assets);
    Framing framing;
    PlayLevel(*assets, GetParam(), framing);
    EXPECT_EQ(framing.fights > 0, GetParam().fights) << framing.fights << " fights were looked at";
    EXPECT_EQ(framing.bossOpenings, GetParam().duel ? 1 : 0) << "duels opened";
    EXPECT_TRUE(framing.Clean()) << "of " << framing.looked << " looks:\n" << framing.Report();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CameraFraming, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelRun>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Morvane
