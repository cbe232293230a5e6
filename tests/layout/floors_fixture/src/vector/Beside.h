// vector reaching across to platform, beside it on floor 2.
#pragma once
#include "imaging/Image.h"
#include "platform/Host.h"
