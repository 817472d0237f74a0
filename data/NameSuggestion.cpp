/*
 * Finds the known name nearest to a mistyped one and words it for a fault message. The hint is
 * built on the closest name, which comes from an edit distance measured against each candidate in
 * turn. Nothing is kept between calls.
 */
#include "data/NameSuggestion.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Morvane {

namespace {
bool Same(char a, char b) {
    // The casts matter because tolower is undefined for a negative char.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Case-insensitive edit distance in which swapping two neighbouring letters counts as one edit,
// the commonest typo ("lnad" for "land").
std::size_t Distance(std::string_view a, std::string_view b) {
    // Cell i, j holds the distance between the first i letters of `a` and the first j of `b`,
    // stored row by row.
    const std::size_t width = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * width);
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i * width] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t& cell = d[i * width + j];
            cell = std::min({d[(i - 1) * width + j] + 1, d[i * width + j - 1] + 1,
                             d[(i - 1) * width + j - 1] + (Same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // For "lnad" and "land" the swap at i = j = 3 costs 1, where two replacements would
            // cost 2.
            if (i > 1 && j > 1 && Same(a[i - 1], b[j - 2]) && Same(a[i - 2], b[j - 1]))
                cell = std::min(cell, d[(i - 2) * width + j - 2] + 1);
        }
    }
    return d[a.size() * width + b.size()];
}
} // namespace

std::string ClosestName(std::string_view word, std::span<const std::string> candidates) {
    // Words of up to five letters allow one edit, six to eight letters two.
    const std::size_t limit = std::max<std::size_t>(1, word.size() / 3);
    std::string best;
    std::size_t bestDistance = limit + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t d = Distance(word, candidate);
        // Starting at limit + 1 lets a distance equal to the limit pass; on a tie the earlier
        // candidate stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

std::string DidYouMean(std::string_view word, std::span<const std::string> candidates) {
    const std::string closest = ClosestName(word, candidates);
    return closest.empty() ? std::string() : "did you mean \"" + closest + "\"?";
}

std::string QuotedList(std::span<const std::string> names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += '"';
        text += name;
        text += '"';
    }
    return text;
}

} // namespace Morvane
