// Fixture for the layer check: three includes it must report, two it must let pass.
#include "files/EntryList.h"
  #  include <QtCore/qglobal.h>
#include "meta/ReadFacts.h"
#include "platform/Path.h"
#include <string>
