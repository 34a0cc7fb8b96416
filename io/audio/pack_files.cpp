// The system's reading of pack files: one regular file in pieces of at most a mebibyte, within its limit.
#include "io/audio/pack_files.h"

#include <algorithm>
#include <span>

#include "platform/regular_file.h"

namespace yorl {

PackRead PackFiles::read(const std::filesystem::path& file, std::uintmax_t limit, bool mayCut,
                         std::vector<std::uint8_t>& bytes, const std::atomic<bool>& keepGoing) {
  bytes.clear();
  if (!keepGoing.load()) return {PackRefusal::stopped};
  platform::RegularFile in(file);
  switch (in.status()) {
    case platform::RegularFile::Status::open:
      break;
    case platform::RegularFile::Status::missing:
      return {PackRefusal::missing};
    case platform::RegularFile::Status::notRegular:
      return {PackRefusal::notRegular};
    case platform::RegularFile::Status::unreadable:
      return {PackRefusal::unreadable};
  }
  const bool longer = in.size() > limit;
  if (longer && !mayCut) return {PackRefusal::tooLarge};
  // The size told at the open decides what is read; one byte more is asked for to see whether the file grew since.
  const std::uintmax_t wanted = std::min(in.size(), limit);
  bytes.resize(static_cast<std::size_t>(wanted));
  std::size_t have = 0;
  while (have < bytes.size()) {
    if (!keepGoing.load()) {
      bytes.clear();
      return {PackRefusal::stopped};
    }
    const std::size_t piece = std::min(kPackReadPiece, bytes.size() - have);
    const auto got = in.read(std::as_writable_bytes(std::span(bytes.data() + have, piece)));
    if (!got || *got == 0) {
      // A file that shrank while it was read is as unreadable as one that cannot be opened.
      bytes.clear();
      return {PackRefusal::unreadable};
    }
    have += *got;
  }
  if (longer) return {PackRefusal::none, true};
  std::byte extra[1];
  const auto more = in.read(extra);
  if (more && *more == 0) return {};
  // A file that grew while it was read: an index keeps the start it read, a sound file is refused (its bytes may be
  // a mix of two versions).
  if (more && mayCut) return {PackRefusal::none, true};
  bytes.clear();
  return {PackRefusal::unreadable};
}

const std::shared_ptr<PackFiles>& systemPackFiles() {
  static const std::shared_ptr<PackFiles> files = std::make_shared<PackFiles>();
  return files;
}

const std::atomic<bool>& neverStop() {
  static const std::atomic<bool> set{true};
  return set;
}

}  // namespace yorl
