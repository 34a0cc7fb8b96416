// Linux user data folder (XDG base directories), the executable's folder (/proc/self/exe) and PATH lookup.
#include "platform/program_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace yorl::platform {

namespace {

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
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

namespace yorl::platform {

std::filesystem::path findInstalledProgram(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view remaining(path);
  while (true) {
    const std::size_t colon = remaining.find(':');
    const std::string_view folder = remaining.substr(0, colon);
    // An empty entry means the current folder, which a game never wants to run programs from.
    if (!folder.empty() && folder[0] == '/') {
      const std::filesystem::path candidate = std::filesystem::path(folder) / std::string(name);
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (colon == std::string_view::npos) break;
    remaining.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace yorl::platform
