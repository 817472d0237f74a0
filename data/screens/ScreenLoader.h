#pragma once
#include "data/JsonReader.h"
#include "data/screens/ScreenData.h"

#include <span>
#include <string>

namespace Morvane {

// Reads one screen file (screens/<name>.json): an element tree under "root" and its "states".
// Names must be unique within a screen: code finds elements by name. Sprite and animation names
// are checked against their folders once everything is read (AssetLibrary).
class ScreenLoader {
public:
    static constexpr int MAX_DEPTH = 24;
    static constexpr float MAX_UNITS = 20000.0f;

    static ScreenData Load(const JsonReader::Json& root, const std::string& file, const std::string& name,
                           AssetFaults& faults);
    // Every element of a screen, depth first.
    template <typename F> static void ForEach(const ScreenElementData& e, F&& f) {
        f(e);
        for (const ScreenElementData& c : e.children)
            ForEach(c, f);
    }
};

} // namespace Morvane
