// The content identity: a digest of the data folder bracketed by stamps of the folder taken before and after.
#include "content/content_identity.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <system_error>
#include <vector>

#include "core/sha256.h"
#include "platform/file_stamps.h"
#include "platform/sha256.h"

namespace yorl {

std::string dataFolderDigest(const std::filesystem::path& dataFolder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  std::filesystem::recursive_directory_iterator walk(dataFolder, error);
  for (const std::filesystem::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
    std::error_code kindError;
    if (walk->is_regular_file(kindError)) files.push_back(walk->path());
  }
  if (error) return {};
  std::sort(files.begin(), files.end());
  platform::Sha256Stream digest;
  // The program's own rules (and the tables built into it) decide as much as the folder does.
  digest.update("content identity 1\n");
  digest.update(platform::programChangeStamp());
  std::vector<char> chunk(1 << 16);
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return {};
    std::string bytes;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
      bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
      if (!in) break;
    }
    if (!in.eof()) return {};
    // The path and the size first, so that no two folders give the same stream.
    digest.update("\nfile " + file.lexically_relative(dataFolder).generic_string() + '\0' +
                  std::to_string(bytes.size()) + '\0');
    digest.update(bytes);
  }
  return sha256ToHex(digest.finish());
}

std::string loadWithContentIdentity(const std::filesystem::path& dataFolder, const std::function<void()>& load) {
  const std::string before = platform::folderChangeStamp(dataFolder);
  std::future<std::string> digest;
  try {
    digest = std::async(std::launch::async, [&dataFolder] { return dataFolderDigest(dataFolder); });
  } catch (const std::system_error&) {
    digest = std::async(std::launch::deferred, [&dataFolder] { return dataFolderDigest(dataFolder); });
  }
  load();
  std::string identity = digest.get();
  if (before.empty() || platform::folderChangeStamp(dataFolder) != before) return {};
  return identity;
}

}  // namespace yorl
