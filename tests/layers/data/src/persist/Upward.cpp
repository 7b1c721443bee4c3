// Fixture for the layer check: one include it must report, two it must let pass.
#include "ui/Velkaro_U.h"
#include "engine/RenameSet.h"
#include <queue>
