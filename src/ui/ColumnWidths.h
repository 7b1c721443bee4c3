#pragma once
// How the main list shares its width among its columns when it sizes them
// itself (at start and after each listing).
#include <vector>

namespace velkaro {

// Each column wants the width of its widest text and needs at least that of
// its caption. When everything wanted fits the room, each column gets what it
// wants and the rest of the room is shared evenly, so the columns fill the
// list. Otherwise the last column (the target folder, the same folder on most
// rows) gives way first, down to its caption; if that is not enough the
// others keep their captions and share the room beyond them in proportion to
// what each wants beyond its caption. A room smaller than the captions leaves
// the captions (the list then scrolls sideways).
std::vector<int> AutoColumnWidths(const std::vector<int>& wanted, const std::vector<int>& least, int room);

}  // namespace velkaro
