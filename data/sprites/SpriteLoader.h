#pragma once
#include "data/JsonReader.h"
#include "data/sprites/SpriteData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads one sprite file (sprites/<name>.json); SpriteBuilder makes the sprite the canvas draws.
class SpriteLoader {
public:
    static constexpr float MAX_SIZE = 4096.0f;
    static constexpr std::size_t MAX_POINTS = 512;

    static SpriteData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                           AssetFaults& faults);
    static std::span<const EnumName<Engine::SpriteShape::Kind>> KindNames();
};

} // namespace Morvane
