// Linux user data folder (XDG base directories) and the executable's folder (/proc/self/exe).
#include "platform/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace yorl::platform {

namespace {

// Finds per-user and program folders without creating them; an empty path means none was found.
// The data folder comes from XDG_DATA_HOME, else from homeFolder, which takes an absolute HOME
// before the user's passwd entry.
std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives 0 with found null, so both are checked. pw_dir points into
  // buffer; the returned path copies it.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path userDataFolder(std::string_view appName) {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / std::string(appName);
  const std::filesystem::path home = homeFolder();
  // Without this check an empty home would give the relative path ".local/share/appName".
  if (home.empty()) return {};
  return home / ".local" / "share" / std::string(appName);
}

std::filesystem::path programFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

}  // namespace yorl::platform
