// Outside src/.
#pragma once
