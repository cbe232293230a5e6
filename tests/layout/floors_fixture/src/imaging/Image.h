// Floor 1 on floor 0, as it may.
#pragma once
#include <cstdint>
#include "base/Up.h"
