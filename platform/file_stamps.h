// Stamps of files as the file system keeps them: texts that change whenever what they describe is changed.
#pragma once

#include <filesystem>
#include <string>

namespace yorl::platform {

// Every entry below the folder (relative path, kind, file identity; for a file also its size, modification and change
// times), in path order. Writing, adding, removing, renaming or replacing anything below changes it: the change time is
// set by the system on every change and cannot be set back by a program. Empty when the folder cannot be walked whole.
std::string folderChangeStamp(const std::filesystem::path& folder);

// The same for the running program's own file; empty when it cannot be examined.
std::string programChangeStamp();

}  // namespace yorl::platform
