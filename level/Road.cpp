/*
 * Passes the level to the live, active generators on or below the road, one after another in
 * hierarchy order.
 */
#include "level/Road.h"

#include "level/LiveHierarchy.h"
#include "level/RoadGeneration.h"

#include <vector>

namespace Morvane {

void Road::Generate(const std::shared_ptr<Level>& level) {
    std::vector<RoadGeneration*> generators;
    GetLiveComponentsInChildren(Object(), generators);
    for (RoadGeneration* generator : generators)
        generator->Generate(level);
}

} // namespace Morvane
