// Floor 0 reaching up to floor 1.
#pragma once
#include "imaging/Image.h"
