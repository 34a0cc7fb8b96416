// Moving a folder to a new name in one step without ever replacing what stands there.
#pragma once

#include <filesystem>

namespace yorl::platform {

// Renames `from` to `to` on the same volume; fails (false) when `to` exists, whatever it is.
// The rename is flushed through the target's parent folder before returning true.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) noexcept;

}  // namespace yorl::platform
