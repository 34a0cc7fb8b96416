// File calls that refuse every change inside one folder, as a read-only disk or another user's folder does, also for
// a test run by the administrator (whom a folder's permissions never stop).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_operations.h"

namespace yorl::test {

// Reads pass to the system everywhere; creating, replacing or removing anything inside the folder fails with the
// given error (permission denied by default). Install it with platform::FileOperationsOverride.
class ReadOnlyFolder final : public platform::FileOperations {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder, std::errc refusal = std::errc::permission_denied)
      : folder_(std::move(folder)), refusal_(std::make_error_code(refusal)) {}

  std::error_code open(const std::filesystem::path& path, OpenMode mode, platform::FileHandle& handle) override {
    if (mode != OpenMode::read && mode != OpenMode::folder && inside(path)) return refusal_;
    return system().open(path, mode, handle);
  }
  std::error_code write(platform::FileHandle handle, std::string_view bytes) override {
    return system().write(handle, bytes);
  }
  std::error_code sync(platform::FileHandle handle) override { return system().sync(handle); }
  std::error_code lock(platform::FileHandle handle) override { return system().lock(handle); }
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (inside(from) || inside(to)) return refusal_;
    return system().rename(from, to);
  }
  std::error_code link(const std::filesystem::path& existing, const std::filesystem::path& name) override {
    if (inside(name)) return refusal_;
    return system().link(existing, name);
  }
  std::error_code unlink(const std::filesystem::path& path) override {
    if (inside(path)) return refusal_;
    return system().unlink(path);
  }
  std::error_code makeFolder(const std::filesystem::path& path) override {
    if (inside(path)) return refusal_;
    return system().makeFolder(path);
  }
  std::error_code removeFolder(const std::filesystem::path& path) override {
    if (inside(path)) return refusal_;
    return system().removeFolder(path);
  }
  void close(platform::FileHandle handle) override { system().close(handle); }
  bool sameFile(platform::FileHandle handle, const std::filesystem::path& path) override {
    return system().sameFile(handle, path);
  }

 private:
  static platform::FileOperations& system() { return platform::systemFileOperations(); }

  bool inside(const std::filesystem::path& path) const {
    const std::string folder = folder_.lexically_normal().string();
    const std::string candidate = path.lexically_normal().string();
    return candidate.size() > folder.size() && candidate.starts_with(folder) && candidate[folder.size()] == '/';
  }

  std::filesystem::path folder_;
  std::error_code refusal_;
};

}  // namespace yorl::test
