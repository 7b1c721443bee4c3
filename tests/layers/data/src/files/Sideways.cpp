// Fixture for the layer check: persist is beside files, not below it.
#include "persist/SetFile.h"
#include "engine/NameEntry.h"
#include "files/EntryList.h"
