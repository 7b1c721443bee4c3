// Fixture for the layer check: the toolkit stands on nothing of ours.
#include "platform/Path.h"
#include "kit/NameHash.h"
#include <cstdint>
