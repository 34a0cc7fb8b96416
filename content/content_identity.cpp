// The content identity: a digest of the data folder bracketed by stamps of the folder taken before and after.
#include "content/content_identity.h"

#include <algorithm>
#include <cstddef>
#include <future>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/sha256.h"
#include "platform/file_stamps.h"
#include "platform/regular_file.h"
#include "platform/sha256.h"

namespace yorl {
namespace {

// The folder of the sound and music packs inside the data folder.
constexpr std::string_view kAudioFolder = "audio";
// Files are read into the digest in pieces of this size.
constexpr std::size_t kDigestPiece = 1 << 16;

}  // namespace

std::string dataFolderDigest(const std::filesystem::path& dataFolder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  std::filesystem::recursive_directory_iterator walk(dataFolder, error);
  for (const std::filesystem::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
    // The sound and music packs are the audio thread's, which reads them as outside input itself; no content loaded
    // from the folder depends on them.
    if (walk.depth() == 0 && walk->path().filename() == std::filesystem::path(kAudioFolder)) {
      walk.disable_recursion_pending();
      continue;
    }
    std::error_code kindError;
    if (walk->is_regular_file(kindError)) files.push_back(walk->path());
  }
  if (error) return {};
  std::sort(files.begin(), files.end());
  platform::Sha256Stream digest;
  // The program's own rules (and the tables built into it) decide as much as the folder does.
  digest.update("content identity 1\n");
  digest.update(platform::programChangeStamp());
  // Each file goes into the digest piece by piece: none is ever held whole, whatever its size.
  std::vector<std::byte> piece(kDigestPiece);
  for (const std::filesystem::path& file : files) {
    platform::RegularFile in(file);
    if (!in.isOpen()) return {};
    // The path and the size first, so that no two folders give the same stream.
    digest.update("\nfile " + file.lexically_relative(dataFolder).generic_string() + '\0' + std::to_string(in.size()) +
                  '\0');
    std::uintmax_t left = in.size();
    for (;;) {
      const std::optional<std::size_t> got = in.read(piece);
      if (!got || *got > left) return {};
      if (*got == 0) break;
      digest.update(std::string_view(reinterpret_cast<const char*>(piece.data()), *got));
      left -= *got;
    }
    // A file that changed its size while it was read cannot be vouched for.
    if (left != 0) return {};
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
