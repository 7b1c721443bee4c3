#pragma once
// Numbers the way the German program shows them, whatever the user's locale:
// thousands grouped with ".", no other separators.
#include <QLocale>

namespace velkaro {

// The German number form; QLocale() would follow the environment.
const QLocale& GermanNumbers();

}  // namespace velkaro
