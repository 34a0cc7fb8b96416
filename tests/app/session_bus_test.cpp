// The session bus is looked up once, before the program's first thread: a library that looks it up afterwards
// (SDL, whenever one of its subsystems starts, on whichever thread) reads the answer and starts no bus launcher.
#include "platform/session_bus.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace yorl {
namespace {

struct BusCase {
  const char* name;
  // The address in the environment before the start; none when empty.
  std::optional<std::string> preset;
  // Whether the user's runtime folder holds a bus socket.
  bool runtimeBus;
  // The address afterwards; "RUNTIME" stands for the runtime bus's.
  std::string expected;
};

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool bindSocket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof(address.sun_path)) return false;
  text.copy(address.sun_path, text.size());
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

// The start of the program in a process of its own: the environment of the case, a stand-in bus launcher first on
// the search path that notes every start and finds no bus, the settling, then an SDL subsystem started as the sound
// and the controller start theirs. The text of the first mismatch, or nothing.
std::string settleThenStartSdl(const BusCase& c) {
  test::TempFolder temp;
  const std::filesystem::path launches = temp.path("launches");
  std::filesystem::create_directories(temp.path("bin"));
  const std::filesystem::path launcher = temp.path("bin/dbus-launch");
  std::ofstream(launcher) << "#!/bin/sh\necho \"$*\" >> '" << launches.string() << "'\nexit 1\n";
  std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
  const std::filesystem::path runtime = temp.path("runtime");
  std::filesystem::create_directories(runtime);
  if (c.runtimeBus && !bindSocket(runtime / "bus")) return "the runtime bus socket could not be made";
  const std::string path = temp.path("bin").string() + ":/usr/bin:/bin";
  ::setenv("PATH", path.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // A display is what lets the bus libraries launch a bus at all; the stand-in never reaches it.
  ::setenv("DISPLAY", ":97", 1);
  if (c.preset) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", c.preset->c_str(), 1);
  } else {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  platform::settleSessionBus();
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string settled = address == nullptr ? "(none)" : address;
  const std::string whileSettling = readText(launches);

  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return std::string("SDL did not start: ") + SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  SDL_Quit();
  const std::string afterwards = readText(launches);
  if (afterwards != whileSettling) return "a bus launcher started after the settling: " + afterwards;
  const std::string expected = c.expected == "RUNTIME" ? "unix:path=" + (runtime / "bus").string() : c.expected;
  if (settled != expected) return "address " + settled + ", expected " + expected;
  return {};
}

// Each case starts a fresh process: the bus libraries keep what they looked up for the life of a process.
class SessionBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    style_ = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  void TearDown() override { GTEST_FLAG_SET(death_test_style, style_); }

 private:
  std::string style_;
};

TEST_F(SessionBusTest, LaterLookupsReadTheSettledAddressAndLaunchNothing) {
  const BusCase cases[] = {
      {"an address in the environment is kept", "unix:path=/nonexistent/orvane-bus", false,
       "unix:path=/nonexistent/orvane-bus"},
      {"the user's runtime bus is named", std::nullopt, true, "RUNTIME"},
      {"without any bus the libraries are told so", std::nullopt, false, "disabled:"},
      // An empty address would make the libraries launch a bus as well.
      {"an empty address counts as none", std::string(), false, "disabled:"},
  };
  for (const BusCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          const std::string problem = settleThenStartSdl(c);
          std::fputs(problem.c_str(), stderr);
          std::fflush(stderr);
          std::_Exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace yorl
