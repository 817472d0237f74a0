/*
 * Copies a sprite file's data field by field into a new VectorSprite and builds its mesh before
 * returning it as const; fields must be set before Mesh() is called.
 */
#include "data/sprites/SpriteBuilder.h"

namespace Morvane {

std::shared_ptr<const Engine::VectorSprite> SpriteBuilder::Build(const SpriteData& data) {
    auto sprite = std::make_shared<Engine::VectorSprite>();
    sprite->name = data.name;
    sprite->size = data.size;
    sprite->border = data.border;
    sprite->shapes = data.shapes;
    sprite->model = data.model;
    sprite->modelYaw = data.yaw;
    sprite->modelPitch = data.pitch;
    sprite->Mesh(); // tessellated once, here, not in a frame
    return sprite;
}

} // namespace Morvane
