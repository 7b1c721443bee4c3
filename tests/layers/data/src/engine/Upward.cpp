// Fixture for the layer check: two includes it must report, two it must let pass.
#include "files/EntryList.h"
  #  include <QtCore/qglobal.h>
#include "platform/Path.h"
#include <string>
