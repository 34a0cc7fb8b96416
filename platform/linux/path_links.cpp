// Linux link probe: lstat on each part of the path; symbolic links count as links.
#include "platform/path_links.h"

#include <cerrno>

#include <sys/stat.h>

namespace yorl::platform {
namespace {

std::filesystem::path absoluteNormal(const std::filesystem::path& path) {
  std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
  // "a/b/" names the same folder as "a/b"; without the trailing empty part the walk up is uniform.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto part = path.begin();
  for (const auto& folderPart : folder) {
    if (part == path.end() || *part != folderPart) return false;
    ++part;
  }
  return true;
}

}  // namespace

PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from) {
  return pathLinkState(path, from, {});
}

std::filesystem::path linkWalkPath(const std::filesystem::path& path) { return absoluteNormal(path); }

PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from,
                            const std::function<bool(const std::filesystem::path&)>& examined) {
  std::filesystem::path current = absoluteNormal(path);
  std::filesystem::path stop;
  if (!from.empty()) {
    const std::filesystem::path base = absoluteNormal(from);
    if (inside(current, base)) stop = base;
  }
  bool first = true;
  while (!current.empty()) {
    if (!first && examined && examined(current)) return PathLinkState::none;
    first = false;
    struct stat status {};
    if (::lstat(current.c_str(), &status) == 0) {
      if (S_ISLNK(status.st_mode)) return PathLinkState::link;
    } else if (errno != ENOENT && errno != ENOTDIR) {
      return PathLinkState::unexamined;
    }
    if (!stop.empty() && current == stop) return PathLinkState::none;
    std::filesystem::path parent = current.parent_path();
    if (parent == current) return PathLinkState::none;
    current = std::move(parent);
  }
  return PathLinkState::none;
}

}  // namespace yorl::platform
