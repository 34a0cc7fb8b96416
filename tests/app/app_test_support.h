// Helpers shared by the application shell tests: temporary folders.
#pragma once

#include "support/temp_folder.h"
