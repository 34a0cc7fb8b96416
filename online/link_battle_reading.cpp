/*
 * Turns the server's battle and room JSON into checked values, or throws. The functions share no
 * state: whatever a value is measured against, such as the local turn or the last cursor, comes in
 * as an argument. Command kinds travel as words and are numbered by their place in one table,
 * which serves both directions.
 */
#include "online/link_battle_reading.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "core/localized_text.h"
#include "online/battle_state_text.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

// The words of the command kinds, in kind order.
constexpr std::array<const char*, 5> kCommandWords = {"attack", "switch", "replace", "wait", "forfeit"};

[[noreturn]] void refuseView() {
  throw FixedMessageError<std::runtime_error>("Ungültige Kampfansicht.",
                                              localizedText("online_flow.view_invalid", "Invalid battle view.", {}));
}

[[noreturn]] void refuseCommand() {
  throw FixedMessageError<std::runtime_error>(
      "Ungültiger Online-Kampfbefehl.",
      localizedText("online_flow.command_invalid", "Invalid online battle command.", {}));
}

}  // namespace

std::string jsonStringOr(const Json& object, const char* key, const std::string& fallback) {
  return object.value(key, fallback);
}

// 4294967295 is the largest number taken. Without the upper test 4294967296 would be cast to 0 and
// look like a valid turn or seed.
std::uint32_t readViewNumber(const Json& view, const char* key) {
  const Json& value = view.at(key);
  if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() < 0) refuseView();
  const auto number = value.get<std::uint64_t>();
  if (number > std::numeric_limits<std::uint32_t>::max()) refuseView();
  return static_cast<std::uint32_t>(number);
}

void checkRulesTag(const Json& view) {
  if (view.at("rules").get<std::string>() != kOnlineRulesTag) {
    throw FixedMessageError<std::runtime_error>(
        "Bitte verwendet beide dieselbe Spielversion.",
        localizedText("online_flow.version_mismatch", "Please both use the same game version.", {}));
  }
}

// With local turn 5 and commands present, view turn 5 gives Play, 4 JustPlayed, 3 Behind, and 6
// throws. Without commands, 5 gives Current and 4 Behind.
ViewTurn placeViewTurn(std::uint32_t viewTurn, std::uint32_t localTurn, bool hasCommands) {
  if (viewTurn == localTurn && hasCommands) return ViewTurn::Play;
  // Added in 64 bits: in 32 bits 4294967295 + 1 would wrap to 0 and match a local turn of 0.
  if (static_cast<std::uint64_t>(viewTurn) + 1 == localTurn && hasCommands) return ViewTurn::JustPlayed;
  if (viewTurn > localTurn)
    throw FixedMessageError<std::runtime_error>(
        "Der Kampfstand stimmt nicht mehr überein. Bitte den Kampf beenden.",
        localizedText("online_flow.state_mismatch", "The battle state no longer matches. Please end the battle.", {}));
  return viewTurn == localTurn ? ViewTurn::Current : ViewTurn::Behind;
}

OnlineCommand readOnlineCommand(const Json& command) {
  const std::string& kind = command.at("kind").get_ref<const std::string&>();
  const auto word = std::find(kCommandWords.begin(), kCommandWords.end(), kind);
  if (word == kCommandWords.end()) refuseCommand();
  // A peer's index is read whole: one past the 32-bit range must not wrap onto a legal slot, nor a fraction round
  // onto one.
  const Json& index = command.at("index");
  if (!index.is_number_integer()) refuseCommand();
  const bool negative = index.is_number_unsigned() ? false : index.get<std::int64_t>() < 0;
  // The library keeps signed and unsigned numbers apart, so each side is compared in its own type.
  // Read as signed, 18446744073709551615 would become -1 and pass.
  if (negative ? index.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min()
               : index.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    refuseCommand();
  }
  // The word's position is its kind, so "replace" gives 2; reordering the table changes the
  // numbers.
  return OnlineCommand{static_cast<std::int32_t>(word - kCommandWords.begin()),
                       static_cast<std::int32_t>(index.get<std::int64_t>())};
}

// at() throws std::out_of_range for an unknown kind; a negative one becomes a huge index and
// throws too.
const char* onlineCommandWord(std::int32_t kind) { return kCommandWords.at(static_cast<std::size_t>(kind)); }

// The first page is followed with an empty cursor, so an empty next cursor is refused as well.
std::string readRoomsCursor(const Json& next, const std::string& followed) {
  const std::string& cursor = next.get_ref<const std::string&>();
  if (cursor == followed)
    throw FixedMessageError<std::runtime_error>("Ungültige Raumliste.",
                                                localizedText("online_flow.rooms_invalid", "Invalid room list.", {}));
  return cursor;
}

}  // namespace yorl
