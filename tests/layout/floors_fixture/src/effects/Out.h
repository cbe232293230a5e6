// Floor 3 reaching out of src/.
#pragma once
#include "../../Outside.h"
