// Any bytes through the metadata reader, as a photo or as one of the music
// formats (the first byte picks which): it must return, whatever the bytes.
#include <array>
#include <cstdint>
#include <string_view>

#include "meta/ReadFacts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr std::array<std::string_view, 9> kNames = {"a.jpg", "a.tif", "a.png", "a.mp3", "a.flac",
                                                             "a.ogg", "a.m4a", "a.wav", "a.opus"};
  if (size == 0) return 0;
  const std::string_view name = kNames[data[0] % kNames.size()];
  velkaro::ReadFactsFromBytes(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), name);
  return 0;
}
