#pragma once
#include "data/placeables/PlaceableData.h"
#include "platform/render/Raster.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace Morvane {

struct LevelMap;

// Draws a level map as a picture: the course from above with the ride going left to right (the
// rider's left is up), the road bands, each generator's grid of tracks and slots, every placed
// object as a mark of its kind (monsters with their names), the tap-road markers with their gems,
// the boss and the landing strip; a title above and a legend with the counts below.
class LevelMapPicture {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Options {
        float pixelsPerUnit = 0.0f; // 0: as many as fit the course into maxWidth
        int maxWidth = 1800;
        std::string font = kDefaultFont; // without it the picture has no words
    };

    // The colour every mark of a kind is filled with, and nothing else on the course is.
    static glm::vec4 KindColor(PlaceableKind kind);
    // What the legend calls a kind ("Gem", "Monster", ...).
    static const char* KindName(PlaceableKind kind);

    // Draws the picture; a font that cannot be read leaves `warning` set and the words out.
    static std::unique_ptr<Engine::Raster> Draw(const LevelMap& map, const Options& options,
                                                std::string& warning);
    // Where the course is drawn in a picture Draw made for `map` (the title and legend lie outside).
    struct Area {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    static Area CourseArea(const LevelMap& map, const Options& options);

    // Draws and writes a PNG; false and `error` when it cannot be written.
    static bool Write(const LevelMap& map, const Options& options, const std::filesystem::path& file,
                      std::string& error, std::string& warning);
};

} // namespace Morvane
