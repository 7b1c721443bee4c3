#pragma once
// Where the window program keeps its files ("Standard.flt"), so that
// velkaro-cli takes the same default Set.
#include <string>

namespace velkaro::cli {

// The folder, ending in the path delimiter; empty when it cannot be found.
std::string WindowProgramFolder();

}  // namespace velkaro::cli
