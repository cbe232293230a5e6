// Floor 3 reaching up to floor 4 by a relative path.
#include "../presentation/Top.h"
#include "Missing.h"
