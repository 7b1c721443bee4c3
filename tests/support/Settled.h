#pragma once
// Waits until a folder's times lie far enough back for its stamp to be
// OldEnough (platform/FolderSnapshot.h), as a folder the user picks has: only
// then may a read of it be kept. False when it cannot be stamped, or has not
// settled within ten seconds.
#include <unistd.h>

#include <string>

#include "platform/FolderSnapshot.h"

namespace velkaro::test {

inline bool WaitUntilSettled(const std::string& folder) {
  for (int i = 0; i < 100; ++i) {
    const auto stamp = StampOf(folder);
    if (!stamp) return false;
    if (stamp->OldEnough) return true;
    ::usleep(100'000);
  }
  return false;
}

}  // namespace velkaro::test
