// Linux link probe: lstat on each part of the path; symbolic links count as links.
#include "platform/path_links.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace yorl::platform {
namespace {

// Whether the text is an absolute path already in the walk's form: no empty, "." or ".." part and no trailing "/".
// Saves hand the walk such paths several times each; splitting them into parts to normalise them again cost more
// than the walk's own look at the disk.
bool alreadyNormal(std::string_view text) {
  if (text.empty() || text.front() != '/') return false;
  if (text.size() == 1) return true;
  if (text.back() == '/') return false;
  std::size_t at = 1;
  while (at <= text.size()) {
    const std::size_t slash = std::min(text.find('/', at), text.size());
    const std::string_view part = text.substr(at, slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = slash + 1;
  }
  return true;
}

std::filesystem::path absoluteNormal(const std::filesystem::path& path) {
  if (alreadyNormal(path.native())) return path;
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
                            const std::function<bool(std::string_view)>& examined, PathEnd* end) {
  if (end) *end = {};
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
    part.assign(current);
    struct stat status {};
    if (::lstat(part.c_str(), &status) == 0) {
      if (S_ISLNK(status.st_mode)) return PathLinkState::link;
      if (first && end) {
        end->kind = S_ISREG(status.st_mode)   ? PathEnd::Kind::file
                    : S_ISDIR(status.st_mode) ? PathEnd::Kind::folder
                                              : PathEnd::Kind::other;
        if (end->kind == PathEnd::Kind::file) end->size = static_cast<std::uintmax_t>(status.st_size);
      }
    } else if (const int reason = errno; reason != ENOENT && reason != ENOTDIR) {
      if (end) {
        *end = {};
        end->unexamined = part;
        end->failure = std::error_code(reason, std::generic_category());
      }
      return PathLinkState::unexamined;
    }
    first = false;
    if (!stop.empty() && current == stop.native()) return PathLinkState::none;
    const std::string_view parent = linkWalkParent(current);
    if (parent == current) return PathLinkState::none;
    current = parent;
  }
  return PathLinkState::none;
}

}  // namespace yorl::platform
