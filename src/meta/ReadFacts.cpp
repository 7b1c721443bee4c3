/*
 * A path is read through a cache that lives for one call; bytes go straight to the reader their
 * name picks.
 */
#include "meta/ReadFacts.h"

#include "meta/FactCache.h"
#include "meta/LibraryReaders.h"

namespace velkaro {

TFileFacts ReadFileFacts(const std::string& path) {
  TFactCache once;
  return *once.Facts(path);
}

TFileFacts ReadFactsFromBytes(std::string_view bytes, std::string_view name) {
  TFileFacts facts;
  if (IsMusicName(name)) {
    ReadAudioBytes(bytes, facts);
  } else {
    ReadImageBytes(bytes, facts);
  }
  return facts;
}

}  // namespace velkaro
