// Whether a file path runs through a link: every existing part of it is examined.
#pragma once

#include <filesystem>
#include <functional>

namespace yorl::platform {

enum class PathLinkState { none = 0, unexamined = 1, link = 2 };

// Makes the path absolute and lexically normal, then examines it and each folder above it, up
// to the root or, when `from` is given, up to and including `from` (made absolute and normal the
// same way) when the path lies inside it. Missing parts are passed; a symbolic link gives `link`;
// a part whose state cannot be read for another reason gives `unexamined`.
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from = {});

// The same walk, ending early (with `none`) at a folder that `examined` answers true for: one its caller found
// free of links moments ago. Folders are passed to it absolute and lexically normal.
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from,
                            const std::function<bool(const std::filesystem::path&)>& examined);

// The path made absolute and lexically normal as the walk sees it.
std::filesystem::path linkWalkPath(const std::filesystem::path& path);

}  // namespace yorl::platform
