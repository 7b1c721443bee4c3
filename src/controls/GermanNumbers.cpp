#include "controls/GermanNumbers.h"

namespace velkaro {

const QLocale& GermanNumbers() {
  static const QLocale german(QLocale::German, QLocale::Germany);
  return german;
}

}  // namespace velkaro
