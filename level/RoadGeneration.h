#pragma once
#include "level/TrackInformation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane {

class Level;
class Slot;
class Track;

// Fills a grid of slots (parallel tracks, each a row of slots along the road) from its track
// informations, at every build of a generated level. Track numbers, the order of mixed placeables
// and the kind of monster are drawn from the scene's random source where the generator or the level
// asks for it.
//
// Configuration faults (a randomized generator with more than five informations, a track or row
// outside the grid, a missing template) never stop a build: the faulty part is skipped with a
// warning. Validate() lists the same faults without generating.
class RoadGeneration : public Engine::Component {
public:
    // Track numbers a randomized generator draws from, each at most once per generation.
    static constexpr int RANDOM_TRACK_COUNT = 5;

    bool Randomized() const { return _randomized; }
    void SetRandomized(bool randomized) { _randomized = randomized; }
    const std::vector<TrackInformation>& Informations() const { return _informations; }
    void SetInformations(std::vector<TrackInformation> informations) {
        _informations = std::move(informations);
    }
    // The level of the last generation, or none.
    const std::shared_ptr<Level>& GetLevel() const { return _level; }

    void OnCreated() override;

    // Clears the grid and fills it again; a generator without informations keeps what it holds.
    void Generate(std::shared_ptr<Level> level);
    // Clears every slot of every track.
    void Cleanup();

    // The tracks found at creation, or, if there were none then, the tracks below the generator now.
    std::vector<Track*> GetTracks() const;
    // Slot number `slotID` (from 1) of each track, in track order; a track too short is left out
    // with a warning.
    std::vector<Slot*> GetHorizontalSlots(int slotID) const;

    // Every configuration fault of this generator, as text naming it; empty when sound.
    std::vector<std::string> Validate() const;

private:
    void PlaceableGeneration(TrackAxis axis, int trackID,
                             const std::vector<PlaceableInformation>& informations);
    void ConstructTrackSingular(TrackAxis axis, int trackID, const PlaceableInformation& information);
    void ConstructTrackMultiple(TrackAxis axis, int trackID,
                                const std::vector<PlaceableInformation>& informations);
    // Fills from position `index` (from 0); returns the position after the last slot filled.
    int ConstructTrackMultiple(const std::vector<Slot*>& slots, int index,
                               const PlaceableInformation& information);
    void ConstructHorizontalTrackSingular(int trackID, const PlaceableInformation& information);
    void ConstructVerticalTrackSingular(int trackID, const PlaceableInformation& information);

    // The slots of track number `trackID` (from 1), or none with a warning when there is no such track.
    std::vector<Slot*> TrackSlots(const std::vector<Track*>& tracks, int trackID) const;
    void Warn(const std::string& message) const;

    bool _randomized = false;
    std::vector<TrackInformation> _informations;
    std::vector<Engine::Ref<Track>> _tracks;
    std::shared_ptr<Level> _level;
};

} // namespace Morvane
