// Reading the water trip's companion key and naming whirlpool channels.
#include "game/world/water_trip.h"

#include <charconv>
#include <stdexcept>

#include "content/database.h"
#include "core/utf8.h"
#include "game/base/state.h"

namespace yorl {

namespace {

[[noreturn]] void refuseWaterCompanion() { throw std::runtime_error("Invalid water companion"); }

// The species prints back exactly and is in the content; the nickname is short, well-formed and visible.
PlayerTravel parseWaterCompanion(const Database& database, std::string_view rest) {
  // The split is at the first colon, so the nickname may itself contain colons: "7:a:b" gives
  // species 7 and nickname "a:b".
  const std::size_t colon = rest.find(':');
  if (rest.empty() || colon == std::string_view::npos) refuseWaterCompanion();
  const std::string_view number = rest.substr(0, colon);
  std::int32_t species = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), species);
  // std::from_chars accepts leading zeros, so the number is printed back and compared: "007" reads
  // as 7, prints as "7" and is refused.
  if (error != std::errc{} || end != number.data() + number.size() || std::to_string(species) != number ||
      !database.species.contains(species)) {
    refuseWaterCompanion();
  }
  const std::string_view nickname = rest.substr(colon + 1);
  const bool visible = forEachCodePoint(nickname, [](char32_t c) { return !isControlCharacter(c); });
  // The limit of 192 counts bytes, not characters.
  if (nickname.size() > 192 || !visible) refuseWaterCompanion();
  return PlayerTravel{"surf", species, std::string(nickname)};
}

}  // namespace

std::optional<PlayerTravel> readWaterCompanion(const State& state, const Database& database) {
  std::optional<PlayerTravel> companion;
  // The flags are sorted, so keys with this prefix lie next to each other; lower_bound jumps to
  // the first and the loop stops at the first flag without it.
  for (auto flag = state.flags.lower_bound(std::string(kWaterCompanionKeyPrefix));
       flag != state.flags.end() && flag->starts_with(kWaterCompanionKeyPrefix); ++flag) {
    // A second key is refused before it is parsed, even if it is well formed.
    if (companion) refuseWaterCompanion();
    companion = parseWaterCompanion(database, std::string_view(*flag).substr(kWaterCompanionKeyPrefix.size()));
  }
  return companion;
}

std::string whirlpoolChannelKey(const std::string& room, const std::string& other) {
  // Sorting the two ids makes the order of the arguments irrelevant: ("b", "a") and ("a", "b")
  // both give "a:b".
  return room < other ? room + ":" + other : other + ":" + room;
}

std::string waterAreaOf(const Database& database, const std::string& room) {
  const auto area = database.waterAreas.find(room);
  return area == database.waterAreas.end() ? std::string() : area->second;
}

}  // namespace yorl
