// Durable storage of files: whole writes, flushes, and replacement of a file by a fully written one beside it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace yorl::platform {

// Every operation goes through the file-operation seam (platform/file_operations.h) and answers
// an empty error code on success.

// Writes the bytes as the whole new content of the file (created or emptied first).
std::error_code writeWholeFile(const std::filesystem::path& file, std::string_view bytes);
// Makes an existing file's data reach the device.
std::error_code flushFile(const std::filesystem::path& file);
// Makes a folder's entries (a rename into it) reach the device.
std::error_code flushFolder(const std::filesystem::path& folder);
// Moves a flushed file over the target and flushes the target's folder. Once the move succeeded
// the target is replaced: a folder that refuses the flush does not make it fail.
std::error_code moveFlushedFile(const std::filesystem::path& flushed, const std::filesystem::path& target);
// Gives a durably stored file a second name and makes that name survive a crash by flushing the new name's folder.
// The file itself stays as it is and is not flushed again: its data were flushed when it was stored, and its count
// of names is committed with the new name by a journaling file system and counted again by the check that follows
// a crash on one without a journal. On failure no second name is left behind.
std::error_code addFlushedName(const std::filesystem::path& existing, const std::filesystem::path& name);
std::error_code removeFile(const std::filesystem::path& file);
// errc::file_exists when something already stands there.
std::error_code makeFolder(const std::filesystem::path& folder);
// Removes an empty folder.
std::error_code removeFolder(const std::filesystem::path& folder);

// Moves `temporary` over `target` so that after a crash the target holds either the old or the
// new contents, never a mix: the temporary file's data reach the disk before the rename, and the
// rename itself is flushed through the folder. Returns false when the temporary file cannot be
// flushed or renamed; the target is then unchanged and the temporary file is left for the caller.
bool replaceFileDurably(const std::filesystem::path& temporary, const std::filesystem::path& target) noexcept;

}  // namespace yorl::platform
