/*
 * Gives a placeable its default transform and makes templates whose root carries a Placeable.
 */
#include "level/Placeable.h"

#include "platform/core/SceneObject.h"

#include <utility>

namespace Morvane {

void Placeable::OnCreated() {
    if (!_transform) _transform = &Object();
}

PlaceableTemplate::PlaceableTemplate(std::string name, bool isMonster, Engine::Template::Build build)
    : _isMonster(isMonster),
      _template(std::move(name), [isMonster, build = std::move(build)](Engine::SceneObject& root) {
          // Added before the caller's build step, which can therefore already find it on the root.
          root.AddComponent<Placeable>(isMonster);
          if (build) build(root);
      }) {}

} // namespace Morvane
