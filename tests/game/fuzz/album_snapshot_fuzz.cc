// libFuzzer target: arbitrary bytes as album portrait tags, each line one "memory:" flag of a state. A tag that
// decodes must encode to the same bytes, and the state's album must hold exactly the decoded tags, each slot once
// and in slot order. A crash, sanitizer report, escaped non-standard exception or a broken rule is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/album_snapshot.h"
#include "game/base/state.h"

namespace {

// A broken rule names its line before the fuzzer records the input.
#define require(condition) requireAt((condition), __LINE__)
void requireAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "broken rule at line %d of %s\n", line, __FILE__);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  yorl::State state;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view tag = text.substr(start, end - start);
    state.flags.insert(std::string(tag));
    try {
      const yorl::AlbumSnapshot snapshot = yorl::decodeAlbumSnapshot(tag);
      require(yorl::encodeAlbumSnapshot(snapshot) == tag);
    } catch (const std::invalid_argument&) {
    }
    start = end + 1;
  }
  std::vector<yorl::AlbumSnapshot> album;
  try {
    album = yorl::readAlbumSnapshots(state);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  std::set<std::int32_t> slots;
  std::size_t tags = 0;
  for (const std::string& flag : state.flags) tags += flag.starts_with("memory:") ? 1 : 0;
  require(album.size() == tags);
  for (std::size_t at = 0; at < album.size(); ++at) {
    require(slots.insert(album[at].slot).second && (at == 0 || album[at - 1].slot < album[at].slot));
    require(state.flags.contains(yorl::encodeAlbumSnapshot(album[at])));
  }
  return 0;
}
