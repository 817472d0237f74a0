#pragma once
#include "data/sprites/SpriteData.h"

#include <memory>

namespace Morvane {

// Makes the sprite the canvas draws from a sprite file's data.
class SpriteBuilder {
public:
    static std::shared_ptr<const Engine::VectorSprite> Build(const SpriteData& data);
};

} // namespace Morvane
