// Content conditions: comma-separated terms over progress flags, beaten trainers, the Bag, the party and time.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "content/database.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/party_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// An optional "-" and at least one digit, nothing else.
std::optional<std::int64_t> strictNumber(std::string_view text) {
  // from_chars writes this only when it succeeds, so the checks below must pass before the value
  // is used.
  std::int64_t value = 0;
  // from_chars takes a leading minus but no blanks or plus sign, so " 5" and "+5" both give
  // nullopt, as does an empty text.
  if (text.empty() || text.front() == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing end with the end of the text refuses trailing characters: for "12a" parsing stops at
  // the "a" and the result is nullopt. A number too large for 64 bits arrives here as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Leading blanks, a sign, digits; anything after the digits is ignored.
std::optional<std::int32_t> lenientNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  // The sign is consumed whichever it is, and only "-" sets the flag. One sign at most is taken:
  // in "--5" the second "-" is no digit, so the text has no number.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t value = 0;
  std::size_t digits = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
    value = value * 10 + (text[at++] - '0');
    // The cap keeps the 64-bit value from overflowing, whatever the length of the text. Leading
    // zeros count too, so twelve digits are refused even when they spell a small number.
    if (++digits > 11) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  if (negative) value = -value;
  // Eleven digits can still exceed 32 bits, so 99999999999 passes the loop and is refused here.
  // The sign is applied first because the negative range reaches one further than the positive.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// An entry with a count of zero is treated like no entry at all, so a caller need not care whether
// used-up items stay in the inventory.
bool bagHolds(const State& state, std::string_view item) {
  const auto entry = state.inventory.find(std::string(item));
  return entry != state.inventory.end() && entry->second > 0;
}

// The leader's character is the content's own, found through the world's index of characters: the conditions are
// asked after every key, and a scan of every room for each arena was most of their time.
bool leaderWon(const State& state, const Actor* character, const std::string& leader) {
  if (state.defeated.contains(leader)) return true;
  // For this one leader the flag alone is enough, without an entry among the defeated trainers.
  if (leader == "leader_zaza" && state.flags.contains("badge_echo")) return true;
  // The character may be null, when only the two checks above can succeed. A character without a
  // badge must not reach the lookup, which would then ask for the bare "badge:" flag.
  return character != nullptr && !character->badge.empty() && state.flags.contains("badge:" + character->badge);
}

}  // namespace

// The terms are joined by "and": the first one that fails ends the check. An empty condition
// holds, and empty terms between commas are skipped. A term without a colon or with an unknown
// name fails, so a misspelt condition never holds.
bool WorldFeature::conditionHolds(const std::string& condition) const {
  const State& state = tools_.state;
  const Database& database = tools_.database;
  std::string_view rest = condition;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view term = rest.substr(0, comma);
    if (!term.empty()) {
      const std::size_t colon = term.find(':');
      if (colon == std::string_view::npos) return false;
      // Only the first colon splits the term; later ones stay in the argument. "hour:6:18" gives
      // the name "hour" and the argument "6:18", which the branch splits again.
      const std::string_view name = term.substr(0, colon);
      const std::string_view argument = term.substr(colon + 1);
      bool holds = false;
      if (name == "win") {
        holds = state.defeated.contains(std::string(argument));
      } else if (name == "flag") {
        holds = state.flags.contains(std::string(argument));
      } else if (name == "item") {
        holds = bagHolds(state, argument);
      } else if (name == "anyitem") {
        // Semicolons separate the alternatives because the comma already separates terms. In
        // "anyitem:a;b" one item held is enough, and the loop stops at it. An empty argument fails
        // without a lookup.
        std::string_view pieces = argument;
        while (!argument.empty() && !holds) {
          const std::size_t semicolon = pieces.find(';');
          holds = bagHolds(state, pieces.substr(0, semicolon));
          if (semicolon == std::string_view::npos) break;
          pieces.remove_prefix(semicolon + 1);
        }
      } else if (name == "hour") {
        const std::size_t split = argument.find(':');
        if (split != std::string_view::npos) {
          const auto from = strictNumber(argument.substr(0, split));
          const auto to = strictNumber(argument.substr(split + 1));
          const std::int32_t hour = tools_.clock.hour();
          // The start is included and the end is not: "hour:20:24" holds from 20 to 23. The start
          // must be below the end, so a span over midnight such as "22:6" never holds.
          holds = from && to && *from >= 0 && *from < *to && *to <= 24 && *from <= hour && hour < *to;
        }
      } else if (name == "weekday") {
        // The argument is exactly one digit from 0 to 6, so subtracting '0' below gives the
        // weekday number without further parsing.
        if (argument.size() == 1 && argument[0] >= '0' && argument[0] <= '6') {
          try {
            // A failing clock makes the term false instead of letting the exception leave the
            // condition check.
            holds = tools_.clock.today().weekday == argument[0] - '0';
          } catch (const std::exception&) {
            holds = false;
          }
        }
      } else if (name == "seen") {
        const std::size_t split = argument.find(':');
        if (split != std::string_view::npos) {
          const std::string species(argument.substr(0, split));
          std::string_view rooms = argument.substr(split + 1);
          while (!holds) {
            const std::size_t semicolon = rooms.find(';');
            const std::string room(rooms.substr(0, semicolon));
            for (const char* period : {"0", "1", "2"}) {
              // Sightings are stored one flag for each species, period and room, so a room counts
              // when any of the three periods has its flag. For "seen:x;..." style lists the rooms
              // after the second colon are alternatives.
              if (state.flags.contains("dexplace:" + species + ":walking:" + period + ":" + room)) holds = true;
            }
            if (semicolon == std::string_view::npos) break;
            rooms.remove_prefix(semicolon + 1);
          }
        }
      } else if (name == "caught") {
        // This count is read leniently, unlike the other numbers here: "12 kinds" counts as 12.
        // Zero or a negative number holds even with nothing caught, while a text without digits
        // fails.
        const auto count = lenientNumber(argument);
        holds = count && static_cast<std::int64_t>(*count) <=
                             static_cast<std::int64_t>(links_.get<ZevuduzTexts>().knownSpecies(true).size());
      } else if (name == "badges") {
        const auto count = strictNumber(argument);
        // Values outside 1 to 8 make the term fail, so "badges:0" is false and not trivially true.
        if (count && *count >= 1 && *count <= 8) {
          std::int64_t won = 0;
          for (const auto& [leader, trainers] : database.arenas)
            won += leaderWon(state, contentActor(leader), leader) ? 1 : 0;
          // This is a minimum: with three arenas won, "badges:2" and "badges:3" hold and
          // "badges:4" does not.
          holds = won >= *count;
        }
      } else if (name == "party_level") {
        const auto level = strictNumber(argument);
        if (level && *level >= 1 && *level <= 100) {
          for (const Zevuduz& member : state.party) {
            // Eggs are passed over, and the level must match exactly: a member at level 21 does
            // not satisfy "party_level:20".
            if (member.eggSteps == 0 && member.level == *level) holds = true;
          }
        }
      }
      if (!holds) return false;
    }
    // The last term has no comma after it, so getting here without a failure means that the whole
    // condition holds.
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace yorl
