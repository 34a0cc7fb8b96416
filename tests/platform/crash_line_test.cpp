// The crash line's exact text for a fault with and without a module.
#include "platform/crash_line.h"

#include <gtest/gtest.h>

namespace yorl::platform {
namespace {

TEST(CrashLine, FormatMatchesTheFixedLayout) {
  struct Case {
    std::uint32_t code;
    std::uintptr_t address;
    std::uintptr_t base;
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {11, 0x55d0c0de1234, 0x55d0c0de0000, "/opt/orvane/orvane",
       "FATAL code=0000000B address=0x55d0c0de1234 module_base=0x55d0c0de0000\r\n/opt/orvane/orvane"},
      {6, 0x7f0012345678, 0x7f0000000000, "/usr/lib/x86_64-linux-gnu/libc.so.6",
       "FATAL code=00000006 address=0x7f0012345678 module_base=0x7f0000000000\r\n/usr/lib/x86_64-linux-gnu/libc.so.6"},
      // No module holds the address: both pointers in the null form and nothing after the line end.
      {0xC0000005u, 0, 0, "", "FATAL code=C0000005 address=(nil) module_base=(nil)\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatCrashLine(c.code, c.address, c.base, c.path), c.expected);
}

}  // namespace
}  // namespace yorl::platform
