// Any bytes as a set file: decoding either succeeds or raises the read error,
// and what it decodes survives encoding and decoding again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persist/PersistError.h"
#include "persist/SetFile.h"
#include "platform/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaro;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  TRenameSet set;
  TRenameSetTarget target(set);
  try {
    DecodeSet(content, target);
  } catch (const EPersistError&) {
    return 0;
  }
  for (const std::string* text : {&set.KillAnfang, &set.KillEnde, &set.KillChar, &set.ER, &set.DU})
    if (!IsValidUtf8(*text)) std::abort();
  TRenameSet again;
  TRenameSetTarget againTarget(again);
  DecodeSet(EncodeSet(set), againTarget);
  if (!(again == set)) std::abort();
  return 0;
}
