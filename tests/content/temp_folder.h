// The content tests' name for the shared temporary folder.
#pragma once

#include "support/temp_folder.h"

namespace yorl::testing {

using TempFolder = yorl::test::TempFolder;

}  // namespace yorl::testing
