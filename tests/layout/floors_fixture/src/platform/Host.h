// Floor 2 on floor 1, as it may.
#pragma once
#include "imaging/Image.h"
