// Encoding, decoding and checking of the album's portrait tags.
#include "game/records/album_snapshot.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include "content/gen4/tables.h"
#include "content/table_files.h"
#include "core/localized_text.h"
#include "game/base/state.h"

namespace yorl {

namespace {

// The refusal keeps its fixed German message as what() and carries the keyed text the player hears.
[[noreturn]] void refuseAlbum(const char* text, const char* key, const char* english) {
  throw FixedMessageError<std::invalid_argument>(text, localizedText(key, english, {}));
}

// Broader than the versioned start below: readAlbumSnapshots collects by this prefix, so a tag of
// another version is refused by the decoder rather than skipped.
constexpr std::string_view kAlbumPrefix = "memory:";
constexpr std::string_view kAlbumTagStart = "memory:v1:";
// Counts the finished tag, in which each text byte takes two hex digits.
constexpr std::size_t kAlbumTagLimit = 2048;
// A digit's position is its value. Only lower case is listed, so each byte has exactly one
// accepted spelling.
constexpr std::string_view kAlbumHexDigits = "0123456789abcdef";

// Accepts ASCII letters, digits and underscores; an empty text fails.
bool isAlbumIdentifier(std::string_view text, std::size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Gives 10 for 'a' and -1 for anything outside the table, including 'A'.
int albumHexValue(char c) {
  const std::size_t at = kAlbumHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Yields one piece more than there are colons and keeps empty ones: "a::b" gives "a", "" and "b".
// The pieces are views into tag, which must outlive them.
std::vector<std::string_view> splitAlbumTag(std::string_view tag) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t colon = tag.find(':'); colon != std::string_view::npos; colon = tag.find(':', start)) {
    pieces.push_back(tag.substr(start, colon - start));
    start = colon + 1;
  }
  pieces.push_back(tag.substr(start));
  return pieces;
}

}  // namespace

// Runs on encoding and on decoding, so both directions keep the same limits. The species must have
// data, not merely a number in range.
void validateAlbumSnapshot(const AlbumSnapshot& snapshot) {
  const bool valid = snapshot.slot >= 0 && snapshot.slot <= 11 && gen4::findSpeciesData(snapshot.species) != nullptr &&
                     snapshot.level >= 1 && snapshot.level <= 100 && isValidUtf8Text(snapshot.name, 96, false) &&
                     isValidUtf8Text(snapshot.speciesName, 96, false) && isAlbumIdentifier(snapshot.roomId, 96) &&
                     isValidUtf8Text(snapshot.place, 192, false) && isAlbumIdentifier(snapshot.sceneId, 48) &&
                     isValidUtf8Text(snapshot.text, 384, false);
  if (!valid) refuseAlbum("Ungültiger Album-Schnappschuss", "album.refusal.snapshot_invalid", "Invalid album snapshot");
}

// Writes slot, species and level as decimals, then six texts as hex, so a colon inside a name
// cannot split the tag. Slot 2, species 25, level 14 and the name "Bo" begin
// "memory:v1:2:25:14:426f:".
std::string encodeAlbumSnapshot(const AlbumSnapshot& snapshot) {
  validateAlbumSnapshot(snapshot);
  std::string tag(kAlbumTagStart);
  tag += std::to_string(snapshot.slot) + ':' + std::to_string(snapshot.species) + ':' + std::to_string(snapshot.level);
  for (const std::string* field :
       {&snapshot.name, &snapshot.speciesName, &snapshot.roomId, &snapshot.place, &snapshot.sceneId, &snapshot.text}) {
    tag += ':';
    tag += encodeAlbumHex(*field);
  }
  if (tag.size() > kAlbumTagLimit)
    refuseAlbum("Album-Schnappschuss zu lang", "album.refusal.snapshot_long", "Album snapshot too long");
  return tag;
}

// Reverses encodeAlbumSnapshot: length, piece count and version are checked before any field is
// read.
AlbumSnapshot decodeAlbumSnapshot(std::string_view tag) {
  if (tag.size() > kAlbumTagLimit)
    refuseAlbum("Album-Schnappschuss zu lang", "album.refusal.snapshot_long", "Album snapshot too long");
  const std::vector<std::string_view> pieces = splitAlbumTag(tag);
  // Eleven pieces are the two markers, three numbers and six texts.
  if (pieces.size() != 11 || pieces[0] != "memory" || pieces[1] != "v1")
    refuseAlbum("Ungültiger Album-Schnappschuss", "album.refusal.snapshot_invalid", "Invalid album snapshot");
  AlbumSnapshot snapshot;
  snapshot.slot = parseAlbumNumber(pieces[2], 11, 0);
  snapshot.species = parseAlbumNumber(pieces[3], 493, 1);
  snapshot.level = parseAlbumNumber(pieces[4], 100, 1);
  // Texts fill pieces 5 to 10; this field order must match the one in encodeAlbumSnapshot, or
  // stored portraits would read back with swapped texts.
  std::size_t at = 5;
  for (std::string* field :
       {&snapshot.name, &snapshot.speciesName, &snapshot.roomId, &snapshot.place, &snapshot.sceneId, &snapshot.text}) {
    *field = decodeAlbumHex(pieces[at++]);
  }
  // Number ranges and clean hex do not prove the contents: the decoded bytes may still be invalid
  // UTF-8 or too long.
  validateAlbumSnapshot(snapshot);
  return snapshot;
}

std::string encodeAlbumHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Without the unsigned cast a byte from 0x80 up could be negative and index outside the digit
    // table. 0xC3 becomes "c3".
    const auto byte = static_cast<unsigned char>(c);
    hex += kAlbumHexDigits[byte >> 4];
    hex += kAlbumHexDigits[byte & 0x0F];
  }
  return hex;
}

// Takes digits in pairs, high half first: "6f" gives 6 << 4 | 15 = 111, the letter 'o'. An empty
// piece gives an empty string.
std::string decodeAlbumHex(std::string_view piece) {
  if (piece.size() % 2 != 0)
    refuseAlbum("Ungültige Albumkodierung", "album.refusal.encoding_invalid", "Invalid album encoding");
  std::string bytes;
  bytes.reserve(piece.size() / 2);
  for (std::size_t at = 0; at < piece.size(); at += 2) {
    const int high = albumHexValue(piece[at]);
    const int low = albumHexValue(piece[at + 1]);
    if (high < 0 || low < 0)
      refuseAlbum("Ungültige Albumkodierung", "album.refusal.encoding_invalid", "Invalid album encoding");
    bytes += static_cast<char>((high << 4) | low);
  }
  return bytes;
}

// Note the argument order, largest before smallest. Comparing the printed value with the piece
// refuses second spellings such as "05" or "-0", and the end check refuses "5x".
std::int32_t parseAlbumNumber(std::string_view piece, std::int32_t largest, std::int32_t smallest) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || value < smallest ||
      value > largest || std::to_string(value) != piece) {
    refuseAlbum("Ungültige Zahl im Album-Schnappschuss", "album.refusal.number_invalid", "Invalid album number");
  }
  return value;
}

// Equal prefixes lie together in the ordered flags, so the walk starts at the first match and
// stops at the first flag without it. One refused tag ends the whole read with an exception.
std::vector<AlbumSnapshot> readAlbumSnapshots(const State& state) {
  std::vector<AlbumSnapshot> snapshots;
  std::set<std::int32_t> slots;
  for (auto flag = state.flags.lower_bound(std::string(kAlbumPrefix));
       flag != state.flags.end() && flag->starts_with(kAlbumPrefix); ++flag) {
    AlbumSnapshot snapshot = decodeAlbumSnapshot(*flag);
    if (!slots.insert(snapshot.slot).second)
      refuseAlbum("Doppelter Albumplatz", "album.refusal.slot_duplicate", "Duplicate album slot");
    snapshots.push_back(std::move(snapshot));
  }
  // Flags come in text order, where "memory:v1:10:" stands before "memory:v1:2:", so the slots
  // need sorting by number.
  std::sort(snapshots.begin(), snapshots.end(),
            [](const AlbumSnapshot& a, const AlbumSnapshot& b) { return a.slot < b.slot; });
  return snapshots;
}

}  // namespace yorl
