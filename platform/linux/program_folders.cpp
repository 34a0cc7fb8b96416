// Linux user data folder (XDG base directories), the documents folder (XDG user directories), the executable's
// folder (/proc/self/exe) and PATH lookup.
#include "platform/program_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/bounded_file.h"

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

// The desktop writes a few hundred bytes; anything much larger is no user directories file.
constexpr std::size_t kUserDirsLimit = fileBound(FileKind::userFolders);

// The bytes of the user directories file when it is a regular file of at most the limit; nothing otherwise. The
// bounded reader opens it without waiting on a device or a pipe and holds it to the limit while it reads, so that a
// FIFO, a device or an endless file there never holds up the chooser that asks.
std::optional<std::string> readUserDirsFile(const std::filesystem::path& file) {
  FileRead read = readBoundedFile(file, FileKind::userFolders);
  if (!read) return std::nullopt;
  return std::move(read.bytes);
}

// The folder a line `XDG_DOCUMENTS_DIR="$HOME/Documents"` of the user directories file names; empty when none does.
// Only the two forms the file allows are read: a path below $HOME, or an absolute one.
std::filesystem::path namedDocumentsFolder(const std::filesystem::path& file, const std::filesystem::path& home) {
  const std::optional<std::string> bytes = readUserDirsFile(file);
  if (!bytes) return {};
  std::istringstream in(*bytes);
  std::string line;
  std::filesystem::path named;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(start + kKey.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    constexpr std::string_view kHome = "$HOME";
    if (value.compare(0, kHome.size(), kHome) == 0 && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
      named = home / std::filesystem::path(value.substr(kHome.size())).relative_path();
    } else if (!value.empty() && value.front() == '/') {
      named = value;
    }
  }
  return named;
}

}  // namespace

std::filesystem::path documentsFolder() {
  const std::filesystem::path home = homeFolder();
  if (home.empty()) return {};
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config = xdg != nullptr && xdg[0] == '/' ? std::filesystem::path(xdg) : home / ".config";
  const std::filesystem::path named = namedDocumentsFolder(config / "user-dirs.dirs", home);
  std::error_code error;
  if (named.empty() || !std::filesystem::is_directory(named, error)) return home;
  std::filesystem::path plain = named.lexically_normal();
  if (plain.has_relative_path() && plain.filename().empty()) plain = plain.parent_path();
  return plain;
}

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
