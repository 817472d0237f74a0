/*
 * Gathers asset faults in the order they are added and turns them into text, one fault as bare
 * columns or the whole list as lines for a designer.
 */
#include "data/AssetFault.h"

#include <ostream>
#include <utility>

namespace Morvane {

std::ostream& operator<<(std::ostream& out, const AssetFault& fault) {
    return out << fault.file << " | " << fault.field << " | " << fault.expected;
}

void AssetFaults::Add(std::string file, std::string field, std::string expected) {
    _faults.push_back({std::move(file), std::move(field), std::move(expected)});
}

void AssetFaults::Append(const AssetFaults& other) {
    _faults.insert(_faults.end(), other._faults.begin(), other._faults.end());
}

bool AssetFaults::Contains(std::string_view file, std::string_view field) const {
    // Both texts must match exactly, so an empty field finds only a fault about the whole file.
    for (const AssetFault& fault : _faults)
        if (fault.file == file && fault.field == field) return true;
    return false;
}

std::string AssetFaults::Format(std::string_view folder) const {
    std::string text;
    for (const AssetFault& fault : _faults) {
        // Both "assets" and "assets/" give "assets/levels/meadow.json: ..." for a fault in
        // levels/meadow.json; an empty folder leaves the path relative.
        if (!folder.empty()) {
            text += folder;
            if (folder.back() != '/') text += '/';
        }
        text += fault.file;
        text += ": ";
        if (!fault.field.empty()) {
            text += fault.field;
            text += ": ";
        }
        text += "expected ";
        text += fault.expected;
        text += '\n';
    }
    return text;
}

} // namespace Morvane
