#pragma once
// The work a dry run cannot avoid: list, check, preview with its marks, print
// the lines. bench_cli does it in its own process, and dry_run_floor as a
// program of its own, so a new process's start and fresh memory are on both
// sides of the dry run's bound.
#include <cstdio>
#include <string>

#include "engine/NameEntry.h"
#include "engine/RenameSet.h"
#include "files/ClashMarks.h"
#include "files/EntryList.h"

namespace velkaro {

inline void ListPreviewPrint(const std::string& folder, const TRenameSet& set, std::FILE* out) {
  TEntryList list;
  list.ScanFolder(folder);
  list.CheckAll();
  list.BuildPreview(set, list.FFolder());
  MarkClashes(list, list.FFolder(), set.AutoVerzeichnis);
  // Written a chunk at a time, as the program writes its lines: one buffer
  // of all of them would fault in megabytes the program never needs.
  constexpr std::size_t kChunk = std::size_t(1) << 16;
  std::string buffer;
  buffer.reserve(kChunk + 4096);
  for (const TNameEntry* entry : list.Entries()) {
    buffer += entry->CurrentName;
    buffer += '\t';
    buffer.append(entry->TargetFolder, list.FFolder().size());
    buffer += entry->NewName;
    buffer += "\tok\n";
    if (buffer.size() >= kChunk) {
      std::fwrite(buffer.data(), 1, buffer.size(), out);
      buffer.clear();
    }
  }
  std::fwrite(buffer.data(), 1, buffer.size(), out);
  std::fflush(out);
}

}  // namespace velkaro
