// Durable replacement of a file by a fully written temporary file beside it.
#pragma once

#include <filesystem>

namespace yorl::platform {

// Moves `temporary` over `target` so that after a crash the target holds either the old or the
// new contents, never a mix: the temporary file's data reach the disk before the rename, and the
// rename itself is flushed through the folder. Returns false when the temporary file cannot be
// flushed or renamed; the target is then unchanged and the temporary file is left for the caller.
bool replaceFileDurably(const std::filesystem::path& temporary, const std::filesystem::path& target) noexcept;

}  // namespace yorl::platform
