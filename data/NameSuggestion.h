#pragma once
#include <span>
#include <string>
#include <string_view>

namespace Morvane {

// The candidate closest to a misspelt `word`, or empty when none is close enough to be a likely
// typo (edit distance at most a third of the word, and at least one). Used for the "did you mean"
// hints of the asset loader.
std::string ClosestName(std::string_view word, std::span<const std::string> candidates);

// `did you mean "x"?` for the closest candidate, or empty.
std::string DidYouMean(std::string_view word, std::span<const std::string> candidates);

// "a", "b", "c" joined for a fault text.
std::string QuotedList(std::span<const std::string> names);

} // namespace Morvane
