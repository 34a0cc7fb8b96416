// A folder of links to the files of another, so that a test can replace one file of a large folder (the shipped data)
// without copying the rest.
#pragma once

#include <filesystem>

namespace yorl::test {

// Links every file below `from` into `to`, its folders made as folders of their own (the catalog reader does not
// follow a link to a folder), so that any one file can be replaced.
inline void linkFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::filesystem::path target = to / entry.path().filename();
    if (entry.is_directory()) {
      linkFiles(entry.path(), target);
    } else {
      std::filesystem::create_symlink(entry.path(), target);
    }
  }
}

}  // namespace yorl::test
