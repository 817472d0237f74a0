#pragma once
#include "data/JsonReader.h"
#include "data/unlockables/UnlockablesData.h"

#include <span>
#include <string>

namespace Morvane {

// What the collection's file may name in other files.
struct UnlockablesReferences {
    std::span<const std::string> riders; // riders/ files: an unlockable's template
    std::span<const std::string> models; // models/ files and the built-in solids
};

// Reads the collection's catalogue (unlockables.json) and checks what the file alone can tell:
// the three categories each with their gallery data and at least one unlockable, names and titles
// that no two unlockables share, a rarity table entry for every rarity used, templates and models
// that exist, a progression of known names without repeats, and random-unlock rules covering every
// rarity a category sells by random draw. The rules across files (a template's category) are the
// validator's.
class UnlockablesLoader {
public:
    static constexpr const char* FILE = "unlockables.json";
    // The most a price, cost or amount may be.
    static constexpr int MAX_GEMS = 1000000;
    static constexpr int MAX_VIDEOS = 20;

    static UnlockablesData Load(const JsonReader::Json& root, const std::string& file,
                                const UnlockablesReferences& references, AssetFaults& faults);
};

} // namespace Morvane
