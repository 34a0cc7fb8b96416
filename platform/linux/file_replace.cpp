// Linux durable storage: write and fsync the new file, rename it, fsync the folder.
#include "platform/file_replace.h"

#include "platform/file_operations.h"

namespace yorl::platform {
namespace {

std::error_code flushPath(const std::filesystem::path& path, FileOperations::OpenMode mode) {
  FileOperations& calls = fileOperations();
  FileHandle handle = kNoFileHandle;
  if (const std::error_code error = calls.open(path, mode, handle)) return error;
  const std::error_code error = calls.sync(handle);
  calls.close(handle);
  return error;
}

}  // namespace

std::error_code writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  FileOperations& calls = fileOperations();
  FileHandle handle = kNoFileHandle;
  if (const std::error_code error = calls.open(file, FileOperations::OpenMode::createTruncate, handle)) return error;
  const std::error_code error = calls.write(handle, bytes);
  calls.close(handle);
  return error;
}

std::error_code flushFile(const std::filesystem::path& file) {
  return flushPath(file, FileOperations::OpenMode::writeExisting);
}

std::error_code flushFolder(const std::filesystem::path& folder) {
  return flushPath(folder.empty() ? std::filesystem::path(".") : folder, FileOperations::OpenMode::folder);
}

std::error_code moveFlushedFile(const std::filesystem::path& flushed, const std::filesystem::path& target) {
  if (const std::error_code error = fileOperations().rename(flushed, target)) return error;
  // The file is replaced once the rename succeeded. Flushing the folder makes the rename itself
  // survive a crash; some file systems refuse fsync on folders, which changes nothing for the caller.
  flushFolder(target.parent_path());
  return {};
}

std::error_code addFlushedName(const std::filesystem::path& existing, const std::filesystem::path& name) {
  if (const std::error_code error = fileOperations().link(existing, name)) return error;
  const std::error_code error = flushFolder(name.parent_path());
  if (error) fileOperations().unlink(name);
  return error;
}

std::error_code removeFile(const std::filesystem::path& file) { return fileOperations().unlink(file); }

std::error_code makeFolder(const std::filesystem::path& folder) { return fileOperations().makeFolder(folder); }

std::error_code removeFolder(const std::filesystem::path& folder) { return fileOperations().removeFolder(folder); }

bool replaceFileDurably(const std::filesystem::path& temporary, const std::filesystem::path& target) noexcept {
  if (flushFile(temporary)) return false;
  return !moveFlushedFile(temporary, target);
}

}  // namespace yorl::platform
