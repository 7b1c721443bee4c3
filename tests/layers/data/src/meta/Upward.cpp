// Fixture for the layer check: two includes it must report, three it must let pass.
#include <QString>
#include "files/EntryList.h"
#include "engine/FileFacts.h"
#include "platform/Path.h"
#include <exiv2/exiv2.hpp>
