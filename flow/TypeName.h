#pragma once
#include <string>
#include <typeindex>

namespace Morvane {

// Readable name of a type, with its namespace ("Morvane::MainPhase"), for messages.
std::string TypeName(std::type_index type);

} // namespace Morvane
