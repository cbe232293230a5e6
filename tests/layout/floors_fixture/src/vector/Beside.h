// vector reaching across to platform, beside it on floor 2.
#pragma once
#include "platform/Host.h"
#include "imaging/Image.h"
