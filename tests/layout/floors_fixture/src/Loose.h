// In no folder of a floor.
#pragma once
