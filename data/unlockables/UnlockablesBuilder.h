#pragma once
#include "data/riders/RiderData.h"
#include "data/unlockables/UnlockablesData.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class Template;
}

namespace Game::Meta {
class MetaAssets;
}

namespace Morvane {

// Makes the collection's catalogue from its file: one Unlockable per entry, ridden as the rider
// template of its `template` (looked up with `findRider`), pictured with its model (the rider's
// when it names none), and the catalogue's tables. A name the progression or a list cannot resolve
// is left out (its fault was reported when the file was read).
class UnlockablesBuilder {
public:
    using FindRider = std::function<std::shared_ptr<const Engine::Template>(std::string_view name)>;

    static std::shared_ptr<Game::Meta::MetaAssets> Make(const UnlockablesData& data, const RiderIndex& riders,
                                                        const FindRider& findRider);
};

} // namespace Morvane
