// Beside Top.h.
#pragma once
