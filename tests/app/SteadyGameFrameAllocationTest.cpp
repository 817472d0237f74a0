// The real game on the heap: the shipped first level played by the autoplay bot, every allocation
// (malloc and its kin, every form of operator new, and so Bullet's allocator, which goes through
// malloc) counted frame by frame, from the level's start screen to the next level's building.
//
// Warm-up: a frame is not counted while a level is being built (the frame that starts building,
// the builder phase and the fade that follows it), nor in the first half second of each kind of
// frame (each phase, and in the ride each state of the rider: riding, fighting, ...), while pools
// and reserved buffers fill on first use. Every other frame is counted: the second fight's start, the damage
// flash after the first, every later frame of the duel, the gem strip and the result screens. The few that
// still allocate are listed at the end, and their number may only go down.
#include "support/AllocationCounter.h"

#include "app/AutoplayBot.h"
#include "app/GameScene.h"
#include "app/LevelResults.h"
#include "combat/Character.h"
#include "combat/Characters.h"
#include "combat/Switchable.h"
#include "data/AssetCheck.h"
#include "data/AssetLibrary.h"
#include "flow/FadeInPhase.h"
#include "flow/LevelSequence.h"
#include "flow/MainPhase.h"
#include "flow/State.h"
#include "flow/States.h"
#include "flow/TypeName.h"
#include "level/LevelBuilderPhase.h"
#include "platform/core/Scene.h"
#include "platform/settings/MemorySettings.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

namespace Morvane {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmFrames = 30; // of each kind of frame
constexpr int kFrameLimit = 60 * 600;

// What a frame plays: the current phase and, in the ride, the rider's state.
struct FrameKind {
    const std::type_info* phase = &typeid(void);
    const std::type_info* state = &typeid(void);
    bool operator<(const FrameKind& other) const {
        if (*phase != *other.phase) return std::type_index(*phase) < std::type_index(*other.phase);
        return std::type_index(*state) < std::type_index(*other.state);
    }
    std::string Name() const {
        std::string name = *phase != typeid(void) ? TypeName(*phase) : "(no phase)";
        if (*state != typeid(void)) name += " / " + TypeName(*state);
        return name;
    }
};

FrameKind KindOfNextFrame() {
    FrameKind kind;
    const LevelSequence* sequence = LevelSequence::Instance();
    const Phase* phase = sequence ? sequence->Current() : nullptr;
    if (!phase) return kind;
    kind.phase = &typeid(*phase);
    if (!dynamic_cast<const MainPhase*>(phase)) return kind;
    const Characters* roster = Characters::Instance();
    const Switchable* rider = roster ? roster->Current() : nullptr;
    const Character* character = rider ? rider->GetCharacter() : nullptr;
    const States* states = character ? character->GetStates() : nullptr;
    const State* state = states ? states->Current() : nullptr;
    if (state) kind.state = &typeid(*state);
    return kind;
}

bool IsBuilding(const FrameKind& kind) {
    return *kind.phase == typeid(LevelBuilderPhase) || *kind.phase == typeid(FadeInPhase);
}

struct Allocating {
    long frame = 0;
    std::string kind;
    long count = 0;
};

TEST(SteadyGameFrameAllocationTest, TheFirstLevelPlaysWithoutAllocatingAfterWarmUp) {
    std::ostringstream err;
    const auto assets = AssetCheck::LoadOrReport(MORVANE_SOURCE_DIR "/assets", err);
    ASSERT_TRUE(assets) << err.str();
    Engine::MemorySettings settings;
    Engine::Scene scene;
    scene.SetSettings(&settings);
    scene.GetRandom().Seed(1);
    GameScene::InitializeAtGameStart(settings);
    GameScene::Options options;
    GameScene game = GameScene::Build(scene, *assets, options);
    ASSERT_TRUE(game.Faults().empty());
    AutoplayBot bot(AutoplayBot::Skill::Level(1.0f), 1);
    scene.Start();

    std::map<FrameKind, int> seen; // frames played of each kind
    std::vector<Allocating> allocating;
    long counted = 0;
    bool built = false; // the first level's building is over
    long frame = 0;
    for (; frame < kFrameLimit; ++frame) {
        const FrameKind kind = KindOfNextFrame();
        if (IsBuilding(kind)) {
            if (built && game.Results()->Ended() > 0) break; // the next level is being built
        } else {
            built = true;
        }
        const bool warm = !IsBuilding(kind) && ++seen[kind] > kWarmFrames;
        if (warm) AllocationCounter::Start();
        bot.BeforeFrame(scene);
        scene.Step(kStep);
        if (!warm) continue;
        const long count = AllocationCounter::Stop();
        if (IsBuilding(KindOfNextFrame())) { // this frame began building the next level
            AllocationCounter::Mark("not counted");
            continue;
        }
        ++counted;
        if (count > 0) {
            allocating.push_back({frame, kind.Name(), count});
            AllocationCounter::Mark(("frame " + std::to_string(frame) + " " + kind.Name()).c_str());
        }
    }
    ASSERT_EQ(game.Results()->Ended(), 1) << "the first level did not end within " << frame << " frames";
    EXPECT_GT(counted, 1000);

    std::ostringstream report;
    for (const Allocating& a : allocating)
        report << "frame " << a.frame << " (" << a.kind << "): " << a.count << " allocations\n";
    // Known, not yet mended, each a first use after the half second of warm-up (a pool's or a
    // list's new high-water mark) or a one-off event of the level:
    //  - the tamed monster's rider is built from its template when it is taken (about 400 blocks);
    //  - object pools made on the first take of a kind (a sound first heard in a later fight, the
    //    first bullet), with the first copy;
    //  - routines and their scheduler's entries past their pools' high-water mark, and events made
    //    inside a frame (Event's deque), both in the engine core;
    //  - Bullet's recycled blocks past a slab's worth of new high-water mark;
    //  - the tweens service, made on its first use at the duel's end;
    //  - a particle system's first play with its children (its scratch list), the duel's camera
    //    objects and first blow bursts, the stored unlocks written at the level's end (new keys),
    //    a monster's routes to the boss (Mover's lookup of the level), analytics events and a
    //    popup's curve on the progress screen.
    // Their number may only go down: a new allocating frame is a fault.
    constexpr std::size_t kKnownAllocatingFrames = 21;
    EXPECT_LE(allocating.size(), kKnownAllocatingFrames)
        << allocating.size() << " of " << counted << " steady frames allocate:\n"
        << report.str();
    if (!allocating.empty())
        std::printf("%zu of %ld steady frames allocate (known, at most %zu):\n%s", allocating.size(), counted,
                    kKnownAllocatingFrames, report.str().c_str());
}

} // namespace
} // namespace Morvane
