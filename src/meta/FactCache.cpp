/*
 * Keeps each file's facts by path and reads the file again only when its size or modification time
 * has changed.
 */
#include "meta/FactCache.h"

#include <sys/stat.h>

#include "meta/LibraryReaders.h"
#include "meta/MetaDates.h"

namespace velkaro {

std::shared_ptr<const TFileFacts> TFactCache::Facts(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::make_shared<const TFileFacts>();
  // Taken before the reading, so a file changed meanwhile usually mismatches at the next call and
  // is read anew.
  const TFileStamp stamp{static_cast<int64_t>(st.st_size),
                         static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
  {
    const std::lock_guard lock(FMutex);
    const auto it = FEntries.find(path);
    if (it != FEntries.end() && it->second.Stamp == stamp) return it->second.Facts;
  }
  // Read outside the lock: the other threads go on with their own files.
  auto facts = std::make_shared<TFileFacts>();
  facts->Modified = LocalTime(st.st_mtim.tv_sec);
  if (IsMusicName(path)) {
    ReadAudioFile(path, *facts);
  } else {
    ReadImageFile(path, *facts);
  }
  // Two threads may both miss and read the same file; both reads count, and the later entry
  // replaces the earlier, whose holders keep their facts.
  const std::lock_guard lock(FMutex);
  ++FReads;
  FEntries.insert_or_assign(path, TEntry{stamp, facts});
  return facts;
}

std::size_t TFactCache::Reads() const {
  const std::lock_guard lock(FMutex);
  return FReads;
}

}  // namespace velkaro
