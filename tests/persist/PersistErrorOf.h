#pragma once
// The text of the EPersistError an action raises, empty when it raises none.
#include <functional>
#include <string>

#include "persist/PersistError.h"

namespace velkaro::test {

inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EPersistError& e) {
    return e.what();
  }
  return "";
}

}  // namespace velkaro::test
