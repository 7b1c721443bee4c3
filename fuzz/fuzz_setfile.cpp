// Any bytes as a set file (the property is in persist/FuzzChecks.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "persist/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string failure =
      velkaro::test::CheckSetFileInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
