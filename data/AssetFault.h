#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane {

// One thing wrong with a designer file: which file (relative to the assets folder), which field
// (a path such as `instance.roads[1].generators[0].informations[0].track`, empty for the whole
// file) and what the loader expected to find there.
struct AssetFault {
    std::string file;
    std::string field;
    std::string expected;

    bool operator==(const AssetFault&) const = default;
};

// "file | field | expected", for test and log output.
std::ostream& operator<<(std::ostream& out, const AssetFault& fault);

// Every fault found while loading or checking the assets. Loading goes on after a fault so that a
// designer sees the whole list at once rather than one fault per run.
class AssetFaults {
public:
    void Add(std::string file, std::string field, std::string expected);
    void Append(const AssetFaults& other);

    bool Empty() const { return _faults.empty(); }
    std::size_t Count() const { return _faults.size(); }
    const std::vector<AssetFault>& All() const { return _faults; }
    bool Contains(std::string_view file, std::string_view field) const;

    // One line per fault: "<folder>/<file>: <field>: expected <what>".
    std::string Format(std::string_view folder) const;

private:
    std::vector<AssetFault> _faults;
};

} // namespace Morvane
