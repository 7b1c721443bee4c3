// Fixture for the layer check: two includes it must report, three it must let pass.
#include <QCoreApplication>
#include "controls/Label3D.h"
#include "persist/SetFile.h"
#include "files/EntryList.h"
#include "platform/Path.h"
