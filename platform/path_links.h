// Whether a file path runs through a link: every existing part of it is examined.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace yorl::platform {

enum class PathLinkState { none = 0, unexamined = 1, link = 2 };

// Makes the path absolute and lexically normal, then examines it and each folder above it, up
// to the root or, when `from` is given, up to and including `from` (made absolute and normal the
// same way) when the path lies inside it. Missing parts are passed; a symbolic link gives `link`;
// a part whose state cannot be read for another reason gives `unexamined`.
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from = {});

// The same walk, ending early (with `none`) at a folder that `examined` answers true for: one its caller found
// free of links moments ago. Folders are passed to it as the native text of the absolute, lexically normal path.
PathLinkState pathLinkState(const std::filesystem::path& path, const std::filesystem::path& from,
                            const std::function<bool(std::string_view)>& examined);

// The path made absolute and lexically normal as the walk sees it.
std::filesystem::path linkWalkPath(const std::filesystem::path& path);

// The folder above a path of that form, as the walk steps up: the same text less its last part ("/" stays "/").
std::string_view linkWalkParent(std::string_view walked);

}  // namespace yorl::platform
