// Placeholder compiled while the suite is written.
#include "content/gen4/tables.h"
#include <gtest/gtest.h>
TEST(Gen4Lookup, Smoke) { EXPECT_NE(yorl::gen4::findMoveData("tackle"), nullptr); }
