// The entries of a folder tree, listed with the system's own calls so that running out of memory on the way is an
// exception the caller can catch: the standard library's directory iterators end the program then.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace yorl::platform {

struct FolderEntry {
  std::filesystem::path path;
  // The entry's own path below the walked folder, in generic form ("audio/pack.txt").
  std::filesystem::path relative;
  // What the entry is, a symbolic link followed: a folder, a regular file (neither for anything else or a broken link).
  bool folder = false;
  bool regularFile = false;
};

// Every entry below `folder` (the folder itself not listed), in no fixed order. A real folder's entries are walked when
// `enter` (given the folder's entry) says so, or always without one; a symbolic link is never entered. None when the
// folder or a folder entered cannot be read. Throws std::bad_alloc when memory runs out.
std::optional<std::vector<FolderEntry>> folderTree(const std::filesystem::path& folder,
                                                   const std::function<bool(const FolderEntry&)>& enter = {});

// The entries of `folder` alone, none entered.
std::optional<std::vector<FolderEntry>> folderEntries(const std::filesystem::path& folder);

}  // namespace yorl::platform
