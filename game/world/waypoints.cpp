// The "waypoint:" flags of personal destinations: writing, strict reading, the name rule and the repairs.
#include "game/world/waypoints.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "core/localized_text.h"
#include "core/utf8.h"
#include "game/base/state.h"

namespace yorl {

namespace {

constexpr std::string_view kWaypointPrefix = "waypoint:";
// Two digits for each of the 192 bytes a name may have, which in turn is 48 characters of at most
// four UTF-8 bytes. waypointUnhex applies the same cap to the room field.
constexpr std::size_t kWaypointHexDigits = 384;
constexpr std::size_t kWaypointNameBytes = 192;
constexpr std::size_t kWaypointNameCharacters = 48;

// The refusal keeps its fixed German message as what() and carries the keyed text the player hears.
[[noreturn]] void waypointRefusal(const char* text, const char* key, const char* english) {
  throw FixedMessageError<std::runtime_error>(text, localizedText(key, english, {}));
}

// Hex keeps colons in a room id or name from being taken for field separators: "A:" becomes
// "413a".
std::string waypointHex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(text.size() * 2);
  for (const char c : text) {
    // A plain char may be signed, and a byte from 0x80 up would then give a negative index into
    // the digits.
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

std::string waypointUnhex(std::string_view hex) {
  if (hex.size() > kWaypointHexDigits || hex.size() % 2 != 0)
    waypointRefusal("Ungültiger Zielname.", "waypoint.refusal.name_invalid", "Invalid destination name.");
  // Upper-case digits are refused, which leaves one spelling for each byte.
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    waypointRefusal("Ungültige Zielmarkierung.", "waypoint.refusal.marker_invalid", "Invalid destination marker.");
  };
  std::string text;
  text.reserve(hex.size() / 2);
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    // "4a" gives 4 * 16 + 10 = 74, the letter J.
    text += static_cast<char>(nibble(hex[at]) * 16 + nibble(hex[at + 1]));
  }
  return text;
}

// An optional "-" and digits filling the whole field; a value beyond 32 bits is as bad as a letter.
std::int32_t waypointNumber(std::string_view field) {
  std::int32_t value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  // Leading zeros still pass here, "007" giving 7; parseWaypoints catches them when it rebuilds
  // the key.
  if (field.empty() || error != std::errc() || stop != end)
    waypointRefusal("Ungültige Zielmarkierung.", "waypoint.refusal.marker_invalid", "Invalid destination marker.");
  return value;
}

bool waypointForbiddenCharacter(char32_t c) {
  const bool control = isControlCharacter(c);
  // Covers the line and paragraph separators, the bidirectional embeddings, overrides and
  // isolates, and the byte order mark.
  const bool direction = (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
  // The mask ignores the plane and the lowest bit, so it finds the two noncharacters that end
  // every Unicode plane, such as 0xFFFE and 0x1FFFF.
  return control || direction || (c & 0xFFFE) == 0xFFFE;
}

// Expects a flag that starts with the prefix. Three colons are required and the fourth field takes
// whatever remains, so an empty name is fine after the last colon, while a further colon is
// refused as a bad hex digit.
Waypoint parseWaypointFlag(std::string_view flag) {
  std::string_view rest = flag.substr(kWaypointPrefix.size());
  std::string_view fields[4];
  for (int index = 0; index < 3; ++index) {
    const std::size_t colon = rest.empty() ? std::string_view::npos : rest.find(':');
    if (colon == std::string_view::npos)
      waypointRefusal("Unvollständige Zielmarkierung.", "waypoint.refusal.marker_incomplete",
                      "Incomplete destination marker.");
    fields[index] = rest.substr(0, colon);
    rest.remove_prefix(colon + 1);
  }
  fields[3] = rest;
  Waypoint waypoint;
  waypoint.number = waypointNumber(fields[0]);
  waypoint.color = waypointNumber(fields[1]);
  waypoint.room = waypointUnhex(fields[2]);
  waypoint.name = waypointUnhex(fields[3]);
  return waypoint;
}

}  // namespace

std::string waypointKey(const Waypoint& waypoint) {
  // Number 3, colour 4, room "ab" and no name give "waypoint:3:4:6162:".
  return std::string(kWaypointPrefix) + std::to_string(waypoint.number) + ":" + std::to_string(waypoint.color) + ":" +
         waypointHex(waypoint.room) + ":" + waypointHex(waypoint.name);
}

void checkWaypointName(std::string_view name) {
  // The byte limit comes first and bounds the decoding loop below.
  if (name.size() > kWaypointNameBytes)
    waypointRefusal("Der Zielname muss höchstens 48 Zeichen haben.", "waypoint.refusal.name_long",
                    "The destination name must have at most 48 characters.");
  std::size_t characters = 0;
  for (std::size_t at = 0; at < name.size();) {
    const auto sequence = decodeUtf8(name, at);
    if (!sequence)
      waypointRefusal("Ungültiger Zielname.", "waypoint.refusal.name_invalid", "Invalid destination name.");
    if (waypointForbiddenCharacter(sequence->codePoint))
      waypointRefusal("Der Zielname enthält Steuerzeichen.", "waypoint.refusal.name_control",
                      "The destination name contains control characters.");
    // Counts code points, so a letter followed by a combining accent counts as two.
    ++characters;
    at += sequence->length;
  }
  if (characters > kWaypointNameCharacters)
    waypointRefusal("Der Zielname muss höchstens 48 Zeichen haben.", "waypoint.refusal.name_long",
                    "The destination name must have at most 48 characters.");
}

std::vector<Waypoint> parseWaypoints(const State& state, const Database& database, bool allowUnknownRooms) {
  std::vector<Waypoint> waypoints;
  std::set<std::int32_t> numbers;
  for (const std::string& flag : state.flags) {
    if (!flag.starts_with(kWaypointPrefix)) continue;
    Waypoint waypoint = parseWaypointFlag(flag);
    // The number is entered into the set within the condition itself, so a second flag with the
    // same number is refused even if its other fields differ.
    if (waypoint.room.empty() || waypoint.number < 1 || waypoint.number > kMostWaypoints || waypoint.color < 0 ||
        waypoint.color > 6 || !numbers.insert(waypoint.number).second ||
        (!allowUnknownRooms && !database.maps.contains(waypoint.room))) {
      waypointRefusal("Ungültige Zielmarkierung.", "waypoint.refusal.marker_invalid", "Invalid destination marker.");
    }
    checkWaypointName(waypoint.name);
    // The current room counts as known without a visited flag.
    if (waypoint.room != state.map && !state.flags.contains("visited:" + waypoint.room)) {
      waypointRefusal("Ein eigenes Ziel liegt an einem unbekannten Ort.", "waypoint.refusal.unknown_place",
                      "A personal destination lies at an unknown place.");
    }
    // The flag must be exactly what waypointKey would write. Callers rely on this, since they
    // erase a destination by rebuilding its key; another spelling would survive the erase.
    if (waypointKey(waypoint) != flag)
      waypointRefusal("Ungültige Zielmarkierung.", "waypoint.refusal.marker_invalid", "Invalid destination marker.");
    waypoints.push_back(std::move(waypoint));
  }
  // The flags are in text order, where "10" comes before "2"; the menus and the search for a free
  // number need numeric order.
  std::sort(waypoints.begin(), waypoints.end(),
            [](const Waypoint& a, const Waypoint& b) { return a.number < b.number; });
  return waypoints;
}

void validateWaypoints(const State& state, const Database& database) { parseWaypoints(state, database, false); }

void relocateWaypoints(State& state, const Database& database, const std::string& fallback) {
  if (!database.maps.contains(fallback)) throw std::logic_error("Invalid waypoint fallback");
  // The parse returns its own list, so the flags can be changed during the loop. A bad flag throws
  // before the first change.
  for (Waypoint waypoint : parseWaypoints(state, database, true)) {
    if (database.maps.contains(waypoint.room)) continue;
    // The old key needs the old room, so the erase comes before the room is replaced.
    state.flags.erase(waypointKey(waypoint));
    waypoint.room = fallback;
    // The moved destination must also pass the visited check of a later strict parse.
    state.flags.insert("visited:" + fallback);
    state.flags.insert(waypointKey(waypoint));
  }
}

void removeWaypointsIf(State& state, const Database& database, const std::function<bool(const std::string&)>& drop) {
  for (const Waypoint& waypoint : parseWaypoints(state, database, true)) {
    // The visited flag of the room is left in place.
    if (drop(waypoint.room)) state.flags.erase(waypointKey(waypoint));
  }
}

}  // namespace yorl
