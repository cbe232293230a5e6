// Floor 4 on its own folder by a bare name and on every floor below.
#pragma once
#include "Own.h"
#include "sound/Missing.h"
#include "vector/Beside.h"
