#pragma once
// A read of a folder as a test states it: names the disk need not hold and
// the stamp the test gives, so that a test can tell which read a lookup or a
// batch went by.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "platform/FolderSnapshot.h"

namespace velkaro::test {

inline std::shared_ptr<TFolderSnapshot> MadeRead(std::string folder, std::optional<TFolderStamp> stamp,
                                                 std::initializer_list<const char*> names) {
  auto read = std::make_shared<TFolderSnapshot>();
  read->Folder = std::move(folder);
  read->Stamp = stamp;
  for (const char* name : names) read->Add(name);
  return read;
}

}  // namespace velkaro::test
