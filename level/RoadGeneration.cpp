/*
 * Fills a grid of slots from a list of track informations. Generate empties the grid, then gives
 * each information a number, its own or one drawn from a pool, and PlaceableGeneration picks the
 * single or the multiple path by how many placeables it lists. The axis decides what the number
 * means: a track when vertical, a slot position across the tracks when horizontal. Both paths end
 * in Slot::Place, so a later information that reaches a filled slot replaces its content. Validate
 * walks the same data and places nothing.
 */
#include "level/RoadGeneration.h"

#include "flow/Debugger.h"
#include "flow/Level.h"
#include "level/LiveHierarchy.h"
#include "level/Placeable.h"
#include "level/Slot.h"
#include "level/Track.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <utility>

namespace Morvane {

namespace {
// Compares a count from the data (which may be negative) with a container size.
bool Below(std::size_t done, int count) {
    // Both sides are widened to a signed type, because a direct comparison would turn a count of
    // -1 into a huge unsigned number and fill every slot; here Below(0, -1) is false.
    return static_cast<long long>(done) < static_cast<long long>(count);
}
} // namespace

void RoadGeneration::OnCreated() {
    std::vector<Track*> found;
    GetLiveComponentsInChildren(Object(), found);
    _tracks.assign(found.begin(), found.end());
}

std::vector<Track*> RoadGeneration::GetTracks() const {
    std::vector<Track*> tracks;
    tracks.reserve(_tracks.size());
    for (const Engine::Ref<Track>& track : _tracks)
        if (Track* live = track.Get()) tracks.push_back(live);
    // Also covers kept tracks that have all gone since creation. The search leaves out inactive
    // and destroyed objects, so the result can still be empty.
    if (tracks.empty()) GetLiveComponentsInChildren(Object(), tracks);
    return tracks;
}

// The result is packed: with three tracks and the first too short, entry 0 belongs to track 2, so
// an index here is not a track number.
std::vector<Slot*> RoadGeneration::GetHorizontalSlots(int slotID) const {
    std::vector<Slot*> slots;
    const std::vector<Track*> tracks = GetTracks();
    slots.reserve(tracks.size());
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        if (Slot* slot = tracks[t]->Get(slotID))
            slots.push_back(slot);
        else
            Warn("Road generation row " + std::to_string(slotID) + " is beyond the slots of track " +
                 std::to_string(t + 1) + "; that track is left out. Must Fix.");
    }
    return slots;
}

void RoadGeneration::Cleanup() {
    for (Track* track : GetTracks())
        track->Cleanup();
}

void RoadGeneration::Generate(std::shared_ptr<Level> level) {
    _level = std::move(level);
    if (_informations.empty()) return;
    // Cleared once, ahead of the loop: clearing for each information would wipe what the earlier
    // ones placed.
    Cleanup();

    // The pool of track numbers a randomized generator draws from without repetition.
    int pool[RANDOM_TRACK_COUNT];
    int poolSize = RANDOM_TRACK_COUNT;
    for (int i = 0; i < RANDOM_TRACK_COUNT; ++i)
        pool[i] = i + 1;

    for (std::size_t i = 0; i < _informations.size(); ++i) {
        const TrackInformation& information = _informations[i];
        if (!_randomized) {
            PlaceableGeneration(information.Axis, information.Track, information.Informations);
            continue;
        }
        // Reached from the sixth information on, since each earlier one used up a number, even if
        // it listed no placeables.
        if (poolSize == 0) {
            Warn("Randomized road generation has no track number left for information " +
                 std::to_string(i + 1) + " (at most " + std::to_string(RANDOM_TRACK_COUNT) +
                 " informations); it is skipped. Must Fix.");
            continue;
        }
        const int position = GetRandom().Range(0, poolSize);
        const int trackID = pool[position];
        PlaceableGeneration(information.Axis, trackID, information.Informations);
        // Closes the gap so that the first poolSize entries are the unused numbers. Drawing
        // position 1 from 1 2 3 4 5 gives number 2 and leaves 1 3 4 5, with poolSize 4.
        std::copy(pool + position + 1, pool + poolSize, pool + position);
        --poolSize;
    }
}

void RoadGeneration::PlaceableGeneration(TrackAxis axis, int trackID,
                                         const std::vector<PlaceableInformation>& informations) {
    if (informations.empty()) return;
    if (informations.size() == 1)
        ConstructTrackSingular(axis, trackID, informations.front());
    else
        ConstructTrackMultiple(axis, trackID, informations);
}

void RoadGeneration::ConstructTrackSingular(TrackAxis axis, int trackID,
                                            const PlaceableInformation& information) {
    if (axis == TrackAxis::Vertical)
        ConstructVerticalTrackSingular(trackID, information);
    else
        ConstructHorizontalTrackSingular(trackID, information);
}

void RoadGeneration::ConstructVerticalTrackSingular(int trackID, const PlaceableInformation& information) {
    const std::vector<Track*> tracks = GetTracks();
    const std::vector<Slot*> slots = TrackSlots(tracks, trackID);
    if (slots.empty()) return;
    // A vertical run is capped by the number of tracks too, so it never outgrows a square of the
    // grid; at least one copy is placed.
    std::size_t placed = 0;
    // The body runs before the count is checked, so a count of 0 or less still places one; the
    // empty check above makes slots[0] valid. Count 8 with 10 slots and 3 tracks places 3.
    do {
        slots[placed]->Place(information.Prefab.get());
        ++placed;
    } while (Below(placed, information.Count) && placed < slots.size() && placed < tracks.size());
}

void RoadGeneration::ConstructHorizontalTrackSingular(int trackID, const PlaceableInformation& information) {
    const std::vector<Slot*> slots = GetHorizontalSlots(trackID);
    // Unlike the vertical run, a count of 0 or less places nothing here.
    for (std::size_t i = 0; i < slots.size() && Below(i, information.Count); ++i)
        slots[i]->Place(information.Prefab.get());
}

void RoadGeneration::ConstructTrackMultiple(TrackAxis axis, int trackID,
                                            const std::vector<PlaceableInformation>& informations) {
    const PlaceableInformation& first = informations.front();
    // Only the first entry is asked: a monster listed later, or behind a first entry without a
    // template, is laid out as a mixed placeable.
    if (first.Prefab && first.Prefab->IsMonster()) {
        // A monster track holds one kind of monster: the designer's first in a handcrafted level,
        // a random one when the level repeats (or there is no level).
        const bool handcrafted = _level && !_level->Repeating();
        // The handcrafted branch draws nothing and so leaves the random sequence untouched. The
        // chosen entry brings its own Count, so the length of the run can change with the draw.
        const std::size_t chosen =
            handcrafted
                ? 0
                : static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(informations.size())));
        ConstructTrackSingular(axis, trackID, informations[chosen]);
        return;
    }

    // Mixed placeables: laid one after another along the same slots, in a random order.
    const std::vector<Slot*> slots =
        axis == TrackAxis::Vertical ? TrackSlots(GetTracks(), trackID) : GetHorizontalSlots(trackID);
    std::vector<const PlaceableInformation*> working;
    working.reserve(informations.size());
    for (const PlaceableInformation& information : informations)
        working.push_back(&information);
    int index = 0;
    for (std::size_t n = 0; n < informations.size(); ++n) {
        const int drawn = GetRandom().Range(0, static_cast<int>(working.size()));
        // The returned index is where the next kind starts. With 6 slots and counts 4 and 3,
        // drawing the 3 first fills slots 0 to 2, and the 4 then gets only slots 3 to 5.
        index = ConstructTrackMultiple(slots, index, *working[static_cast<std::size_t>(drawn)]);
        working.erase(working.begin() + drawn);
    }
}

int RoadGeneration::ConstructTrackMultiple(const std::vector<Slot*>& slots, int index,
                                           const PlaceableInformation& information) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return index;
    std::size_t position = static_cast<std::size_t>(index);
    // The position moves on whatever Slot::Place returns, so a slot that holds the boss or is
    // given a missing template still uses up one of the count.
    for (std::size_t placed = 0; position < slots.size() && Below(placed, information.Count);
         ++placed, ++position)
        slots[position]->Place(information.Prefab.get());
    return static_cast<int>(position);
}

std::vector<Slot*> RoadGeneration::TrackSlots(const std::vector<Track*>& tracks, int trackID) const {
    // Numbers start at 1, so 0 must be turned away before the subtraction below, which would wrap
    // to an index far past the end.
    if (trackID < 1 || static_cast<std::size_t>(trackID) > tracks.size()) {
        Warn("Road generation track " + std::to_string(trackID) + " is outside its " +
             std::to_string(tracks.size()) + " tracks; it is skipped. Must Fix.");
        return {};
    }
    return tracks[static_cast<std::size_t>(trackID) - 1]->Get();
}

void RoadGeneration::Warn(const std::string& message) const {
    Debugger::Logger<WarningLogger>().Log(message, &Object());
}

std::vector<std::string> RoadGeneration::Validate() const {
    std::vector<std::string> faults;
    if (_informations.empty()) return faults;
    const std::string where = "Road generation '" + HierarchyPath(Object()) + "': ";
    const std::vector<Track*> tracks = GetTracks();
    std::vector<std::size_t> slotCounts;
    for (Track* track : tracks)
        slotCounts.push_back(track->Get().size());

    if (tracks.empty()) faults.push_back(where + "has track informations but no tracks");
    if (_randomized && _informations.size() > static_cast<std::size_t>(RANDOM_TRACK_COUNT))
        faults.push_back(where + "is randomized with " + std::to_string(_informations.size()) +
                         " track informations; it draws from " + std::to_string(RANDOM_TRACK_COUNT) +
                         " track numbers, so at most " + std::to_string(RANDOM_TRACK_COUNT) +
                         " can be placed");

    for (std::size_t i = 0; i < _informations.size(); ++i) {
        const TrackInformation& information = _informations[i];
        const std::string entry = where + "information " + std::to_string(i + 1) + " ";
        for (std::size_t p = 0; p < information.Informations.size(); ++p)
            if (!information.Informations[p].Prefab)
                faults.push_back(entry + "placeable " + std::to_string(p + 1) + " has no template");
        if (information.Informations.empty() || tracks.empty()) continue;

        // The highest number this information can use: its own, or any a randomized draw can give.
        const int highest = _randomized ? RANDOM_TRACK_COUNT : information.Track;
        const std::string number = _randomized ? "can draw number " + std::to_string(RANDOM_TRACK_COUNT)
                                               : "names number " + std::to_string(information.Track);
        // Caught before the casts below, where a negative number would become a huge unsigned one
        // and be reported as beyond the grid.
        if (!_randomized && information.Track < 1) {
            faults.push_back(entry + "names number " + std::to_string(information.Track) +
                             "; track and row numbers start at 1");
            continue;
        }
        if (information.Axis == TrackAxis::Vertical) {
            // A randomized generator with 4 tracks is reported for each vertical information that
            // has placeables, because a draw of 5 is possible, even if a given build does not make
            // it.
            if (static_cast<std::size_t>(highest) > tracks.size())
                faults.push_back(entry + "(vertical) " + number + ", beyond the generator's " +
                                 std::to_string(tracks.size()) + " tracks");
        } else {
            for (std::size_t t = 0; t < slotCounts.size(); ++t)
                if (static_cast<std::size_t>(highest) > slotCounts[t])
                    faults.push_back(entry + "(horizontal) " + number + ", beyond the " +
                                     std::to_string(slotCounts[t]) + " slots of track " +
                                     std::to_string(t + 1));
        }
    }
    return faults;
}

} // namespace Morvane
