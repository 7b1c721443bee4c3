// Fixture for the layer check: two includes it must report, four it must let pass.
#include <QCoreApplication>
#include "controls/Label3D.h"
#include "persist/SetFile.h"
#include "files/EntryList.h"
#include "meta/BackgroundRead.h"
#include "platform/Path.h"
