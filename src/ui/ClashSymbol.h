#pragma once
// The mark symbol in the first column of a row that will fail: a dark red
// disc with a white "!", so the mark reads without telling colours apart.
#include <QIcon>

namespace velkaro {

// Made once, in the sizes of ordinary and doubled screens.
const QIcon& ClashSymbol();

}  // namespace velkaro
