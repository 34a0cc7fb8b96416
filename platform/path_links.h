// Whether a file path runs through a link: every existing part of it is examined.
#pragma once

#include <filesystem>

namespace yorl::platform {

enum class PathLinkState { none = 0, unexamined = 1, link = 2 };

// Makes the path absolute and lexically normal, then examines it and each folder above it, up
// to the root or, when `from` is given, up to and including `from` (made absolute and normal the
// same way) when the path lies inside it. Missing parts are passed; a symbolic link gives `link`;
// a part whose state cannot be read for another reason gives `unexamined`.
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from = {});

}  // namespace yorl::platform
