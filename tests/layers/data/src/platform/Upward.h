// Fixture for the layer check: two includes it must report, two it must let pass.
#include <QString>
#include "engine/Text.h"
#include <sys/stat.h>
#include "platform/Path.h"
