// The content identity: a digest of the data folder bracketed by stamps of the folder taken before and after.
#include "content/content_identity.h"

#include <algorithm>
#include <future>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "content/database_load.h"
#include "core/sha256.h"
#include "core/start_step.h"
#include "platform/bounded_file.h"
#include "platform/file_stamps.h"
#include "platform/sha256.h"

namespace yorl {

std::string dataFolderDigest(const std::filesystem::path& dataFolder) {
  // Only what the load reads decides what was loaded: a stray file beside it, whatever its size or kind, is never
  // opened, and a file the load would refuse leaves the content without an identity.
  std::vector<std::pair<std::string, ContentFile>> files;
  for (ContentFile& file : contentFiles(dataFolder)) {
    files.emplace_back(file.path.lexically_relative(dataFolder).generic_string(), std::move(file));
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  platform::Sha256Stream digest;
  // The program's own rules (and the tables built into it) decide as much as the folder does.
  digest.update("content identity 2\n");
  digest.update(platform::programChangeStamp());
  for (const auto& [shown, file] : files) {
    // The path and the size first, so that no two folders give the same stream; the size is known once the file is
    // open, before its first piece.
    std::uintmax_t size = 0;
    bool headed = false;
    const auto head = [&, &shown = shown] {
      if (!headed) digest.update("\nfile " + shown + '\0' + std::to_string(size) + '\0');
      headed = true;
    };
    // Each file goes into the digest piece by piece: none is ever held whole, whatever its size.
    const platform::FileFault fault = platform::readFilePieces(
        file.path, file.kind,
        [&](std::string_view piece) {
          head();
          digest.update(piece);
          return true;
        },
        &size);
    // An optional table that is not there is part of what was loaded, as its absence.
    if (fault == platform::FileFault::missing) {
      digest.update("\nmissing " + shown + '\0');
      continue;
    }
    if (fault != platform::FileFault::none) return {};
    head();
  }
  return sha256ToHex(digest.finish());
}

namespace {

// The digest, or none when memory ran out for it: the content is then not vouched for, and the load beside it goes on.
std::string identityOrNone(const std::filesystem::path& dataFolder) {
  try {
    startStep(StartStep::contentIdentity);
    return dataFolderDigest(dataFolder);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

std::string loadWithContentIdentity(const std::filesystem::path& dataFolder, const std::function<void()>& load) {
  const std::string before = platform::folderChangeStamp(dataFolder);
  std::future<std::string> digest;
  try {
    digest = std::async(std::launch::async, [&dataFolder] { return identityOrNone(dataFolder); });
  } catch (const std::system_error&) {
    digest = std::async(std::launch::deferred, [&dataFolder] { return identityOrNone(dataFolder); });
  }
  load();
  std::string identity = digest.get();
  if (before.empty() || platform::folderChangeStamp(dataFolder) != before) return {};
  return identity;
}

}  // namespace yorl
