#pragma once
#include "data/placeables/PlaceableData.h"
#include "flow/Level.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane {

class AssetLibrary;

// A level seen from above, as its template builds it and generation fills it for one seed: what
// the level map draws. Points are world positions on the ground plane, (x, z).
//
// The level is built in a scene of its own whose random source is seeded with `seed` just before
// generation. A game run draws other numbers before it builds a level, so a run started with the
// same --seed may ride another of the placements a level can have; the map shows one of them, and
// the same seed always shows the same one.
struct LevelMap {
    // Something generation (or the level's own placements) put on the course.
    struct Mark {
        PlaceableKind kind = PlaceableKind::Gem;
        std::string templateName;
        std::string monster;                              // the monster's name, for an encounter
        MonsterOutcome outcome = MonsterOutcome::Destroy; // for an encounter
        float radius = 0.0f;                              // an explosive's blast, world units
        glm::vec2 at{0.0f};
        // Where it stands, counting from 1; 0 when it is not in a slot.
        int road = 0;
        int generator = 0;
        int track = 0;
        int slot = 0;
    };
    // One slot of a generator's grid.
    struct SlotPoint {
        glm::vec2 at{0.0f};
        int road = 0;
        int generator = 0;
        int track = 0;
        int slot = 0;
        bool filled = false;
    };
    // A track of a generator: its slots in order.
    struct TrackLine {
        int road = 0;
        int generator = 0;
        int track = 0;
        std::vector<glm::vec2> points;
    };
    // A road section: both edges of the band the rider may steer in, from its start to its end.
    struct RoadBand {
        int number = 0;
        std::vector<glm::vec2> left;
        std::vector<glm::vec2> right;
    };
    struct TapMarker {
        glm::vec2 at{0.0f};
        glm::vec2 across{1.0f, 0.0f}; // unit vector across the row
        int gems = 0;
    };
    struct Boss {
        glm::vec2 at{0.0f};
        std::string templateName;
        std::string monster;
    };
    // The finish gate across the course, `width` wide.
    struct Gate {
        glm::vec2 at{0.0f};
        glm::vec2 across{1.0f, 0.0f};
        float width = 0.0f;
    };
    // The landing strip: `segments` segments of `segmentLength` from `start` along `direction`.
    struct Strip {
        glm::vec2 start{0.0f};
        glm::vec2 direction{0.0f, 1.0f};
        int segments = 0;
        float segmentLength = 0.0f;
        float width = 0.0f;
    };

    std::string level;
    std::uint64_t seed = 0;
    LevelCategory category = LevelCategory::Land;
    LevelType type = LevelType::Normal;
    bool old = false; // used as built: no generation

    std::vector<glm::vec2> path; // the centre line, start to end
    std::vector<RoadBand> roads;
    std::vector<TrackLine> tracks;
    std::vector<SlotPoint> slots;
    std::vector<Mark> marks;
    std::vector<TapMarker> tapMarkers;
    std::optional<TapMarker> tapTarget; // where the tap run stops, with what it pays
    std::optional<Boss> boss;
    std::optional<Strip> strip;
    std::optional<Gate> finish;

    // The map of the named level (a file name under levels/, with or without ".json"); none, and
    // `error` naming the level and the known ones, when there is no such level.
    static std::optional<LevelMap> Make(const AssetLibrary& library, std::string_view level,
                                        std::uint64_t seed, std::string& error);

    // How many marks of a kind the map holds.
    int Count(PlaceableKind kind) const;
};

} // namespace Morvane
