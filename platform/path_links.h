// Whether a file path runs through a link: every existing part of it is examined.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace yorl::platform {

enum class PathLinkState { none = 0, unexamined = 1, link = 2 };

// What the walk found at the path itself, which it always examines first (never a link: a link ends the walk):
// its kind and, for a regular file, its size. Callers that need the path's state take it from here instead of
// asking the file system a second time. When the walk gives `unexamined`, the part it could not examine and the
// system's reason, so that the refusal can name it (a folder the user may not enter, a name too long).
struct PathEnd {
  enum class Kind { absent, file, folder, other };
  Kind kind = Kind::absent;
  std::uintmax_t size = 0;
  std::filesystem::path unexamined;
  std::error_code failure;
};

// Makes the path absolute and lexically normal, then examines it and each folder above it, up
// to the root or, when `from` is given, up to and including `from` (made absolute and normal the
// same way) when the path lies inside it. Missing parts are passed; a symbolic link gives `link`;
// a part whose state cannot be read for another reason gives `unexamined`.
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from = {});

// The same walk, ending early (with `none`) at a folder that `examined` answers true for: one its caller found
// free of links moments ago. Folders are passed to it as the native text of the absolute, lexically normal path.
// When `end` is given it receives what was found at the path itself (left absent when the path is a link or could
// not be examined, and then naming the part that could not be).
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from,
                            const std::function<bool(std::string_view)>& examined, PathEnd* end = nullptr);

// The path made absolute and lexically normal as the walk sees it.
std::filesystem::path linkWalkPath(const std::filesystem::path& path);

// The folder above a path of that form, as the walk steps up: the same text less its last part ("/" stays "/").
std::string_view linkWalkParent(std::string_view walked);

}  // namespace yorl::platform
