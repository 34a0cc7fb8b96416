// Linux link probe: lstat on each part of the path; symbolic links count as links.
#include "platform/path_links.h"

#include <cerrno>
#include <string>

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

std::string_view linkWalkParent(std::string_view walked) {
  const std::size_t slash = walked.rfind('/');
  if (slash == std::string_view::npos) return {};
  return walked.substr(0, slash == 0 ? 1 : slash);
}

// The walk steps up the native text instead of splitting the path into parts at every step: a save examines a few
// paths of six or more parts each, and the parts were most of what the walk cost.
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from,
                            const std::function<bool(std::string_view)>& examined) {
  const std::filesystem::path walked = absoluteNormal(path);
  std::filesystem::path stop;
  if (!from.empty()) {
    std::filesystem::path base = absoluteNormal(from);
    if (inside(walked, base)) stop = std::move(base);
  }
  std::string_view current = walked.native();
  std::string part;
  bool first = true;
  while (!current.empty()) {
    if (!first && examined && examined(current)) return PathLinkState::none;
    first = false;
    part.assign(current);
    struct stat status {};
    if (::lstat(part.c_str(), &status) == 0) {
      if (S_ISLNK(status.st_mode)) return PathLinkState::link;
    } else if (errno != ENOENT && errno != ENOTDIR) {
      return PathLinkState::unexamined;
    }
    if (!stop.empty() && current == stop.native()) return PathLinkState::none;
    const std::string_view parent = linkWalkParent(current);
    if (parent == current) return PathLinkState::none;
    current = parent;
  }
  return PathLinkState::none;
}

}  // namespace yorl::platform
