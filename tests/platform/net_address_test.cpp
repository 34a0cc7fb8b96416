// Address splitting and loopback hosts, and the folder move that never replaces its target.
#include "platform/net_address.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/folder_move.h"
#include "support/temp_folder.h"

namespace yorl::platform {
namespace {

TEST(NetAddressTest, PartsOfAnAddress) {
  struct Case {
    std::string url;
    std::string host;
    std::string port;
    std::string path;
    bool portValid;
  };
  const std::vector<Case> cases = {
      {"wss://play.orvane.invalid/rooms", "play.orvane.invalid", "", "/rooms", true},
      {"ws://127.0.0.1:8080/rooms?x", "127.0.0.1", "8080", "/rooms?x", true},
      {"https://[::1]:443/api", "[::1]", "443", "/api", true},
      {"https://host:0/", "host", "0", "/", false},
      {"https://host:65536/", "host", "65536", "/", false},
      {"https://host:/", "host", "", "/", false},
      {"https://host:8a/", "host", "8a", "/", false},
      {"https://user@host:9/x", "host", "9", "/x", true},
      {"no scheme", "", "", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addressHost(c.url), c.host) << c.url;
    EXPECT_EQ(addressPort(c.url), c.port) << c.url;
    EXPECT_EQ(addressPath(c.url), c.path) << c.url;
    EXPECT_EQ(addressPortValid(c.url), c.portValid) << c.url;
  }
}

// Only loopback spellings that no resolver can read another way are accepted; each gives the
// numeric addresses it stands for without a name lookup.
TEST(NetAddressTest, LoopbackHostsAndTheirNumericAddresses) {
  struct Case {
    std::string host;
    std::vector<std::string> addresses;  // empty: refused
  };
  const std::vector<Case> cases = {
      {"localhost", {"127.0.0.1", "::1"}},
      {"[::1]", {"::1"}},
      {"127.0.0.1", {"127.0.0.1"}},
      {"127.1.2.3", {"127.1.2.3"}},
      {"127.255.255.255", {"127.255.255.255"}},
      {"127.0.0.0", {"127.0.0.0"}},
      {"127.10.200.99", {"127.10.200.99"}},
      // Out of range, leading zeros (octal to some parsers), short and long forms.
      {"127.300.0.1", {}},
      {"127.0.0.256", {}},
      {"127.0.0.08", {}},
      {"127.0.0.001", {}},
      {"127.000.000.001", {}},
      {"0127.0.0.1", {}},
      {"127.0.0.1000", {}},
      {"127.1", {}},
      {"127.0.0", {}},
      {"127.0.0.1.5", {}},
      {"127..0.1", {}},
      {"127.0.0.", {}},
      {".127.0.0.1", {}},
      {"0x7f.0.0.1", {}},
      {"2130706433", {}},
      {"127.0.0.1a", {}},
      {"127.0.0.+1", {}},
      {"127.0.0.-1", {}},
      // Other networks and names.
      {"128.0.0.1", {}},
      {"10.0.0.1", {}},
      {"0.0.0.0", {}},
      {"::1", {}},
      {"[::ffff:127.0.0.1]", {}},
      {"[0:0:0:0:0:0:0:1]", {}},
      {"LOCALHOST", {}},
      {"localhost.", {}},
      {"localhost.evil", {}},
      {"127.0.0.1.nip.io", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isLoopbackHost(c.host), !c.addresses.empty()) << c.host;
    EXPECT_EQ(loopbackAddresses(c.host), c.addresses) << c.host;
  }
}

TEST(NetAddressTest, LoopbackAddressesAreReadNumerically) {
  for (const char* address : {"127.0.0.1", "127.255.0.9", "::1", "0:0:0:0:0:0:0:1"}) {
    EXPECT_TRUE(isLoopbackAddress(address)) << address;
  }
  for (const char* address : {"128.0.0.1", "126.255.255.255", "0.0.0.0", "::", "::2", "::ffff:127.0.0.1", "localhost",
                              "127.0.0.01", "127.1", "[::1]", ""}) {
    EXPECT_FALSE(isLoopbackAddress(address)) << address;
  }
}

TEST(FolderMoveTest, NeverReplacesAnExistingTarget) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder.path("staging/inner"));
  std::filesystem::create_directories(folder.path("taken"));
  std::ofstream(folder.path("file")) << "x";
  EXPECT_FALSE(moveWithoutReplacing(folder.path("staging"), folder.path("taken")));
  EXPECT_FALSE(moveWithoutReplacing(folder.path("staging"), folder.path("file")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("staging/inner")));
  EXPECT_TRUE(moveWithoutReplacing(folder.path("staging"), folder.path("target")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("target/inner")));
  EXPECT_FALSE(std::filesystem::exists(folder.path("staging")));
}

}  // namespace
}  // namespace yorl::platform
