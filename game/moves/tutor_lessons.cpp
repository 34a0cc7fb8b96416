// Tutor lessons: identifiers, signatures, eligibility, the price in shards and the texts of a lesson.
#include "game/moves/tutor_lessons.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/move_texts.h"

namespace yorl {

namespace {

// Reads and writes the tutor menu identifiers, decides whether a party member may take a lesson,
// and works out its price and texts. Nothing is kept between calls: the Bag, the party and the
// lesson come in as arguments, and payTutorLesson alone changes what it is given. tutorEligibility
// supplies the reasons shown in the party rows, and tutorCostText supplies the price for both the
// lessons menu and the help. Price and eligibility are separate questions, so a caller has to ask
// both before it takes payment.
constexpr std::string_view kTutorPrefix = "tutor:";
// The order is shared with shardCosts and with the switch in tutorCostText: index 2 means yellow
// in all three. Reordering one alone would charge one colour and name another.
constexpr std::array<std::string_view, 4> kShardItems = {"red_shard", "blue_shard", "yellow_shard", "green_shard"};

std::string format(const Localization& localization, std::string key, std::string english,
                   std::map<std::string, std::string> arguments = {}) {
  return localization.format(LocalizedMessage{std::move(key), std::move(english), {}, std::move(arguments)});
}

std::array<std::int32_t, 4> shardCosts(const gen4::TutorMoveData& lesson) {
  return {lesson.redShards, lesson.blueShards, lesson.yellowShards, lesson.greenShards};
}

// Reads up to the next "|" or the end; fails only when nothing at all is left, so a field after a final "|" fails
// while an empty field between two "|" reads as empty.
bool readField(std::string_view& rest, std::string& field) {
  if (rest.empty()) return false;
  // Without a bar, find gives npos: the field takes all that is left and rest becomes empty, so
  // the next read fails. "a||b" reads as "a", "" and "b".
  const std::size_t bar = rest.find('|');
  field = std::string(rest.substr(0, bar));
  rest.remove_prefix(bar == std::string_view::npos ? rest.size() : bar + 1);
  return true;
}

// A whole decimal number of the signed 32-bit range, an optional leading "-", nothing else.
bool parseIndex(const std::string& text, std::int32_t& value) {
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that is no digit, so the test on last refuses "3x". A
  // number too large, such as 2147483648, comes back as an error.
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end;
}

}  // namespace

std::optional<TutorMenuId> parseTutorMenuId(std::string_view id) {
  if (id.size() < kTutorPrefix.size() || !id.starts_with(kTutorPrefix)) return std::nullopt;
  std::string_view rest = id.substr(kTutorPrefix.size());
  TutorMenuId parsed;
  if (!readField(rest, parsed.kind) || !readField(rest, parsed.actor)) return std::nullopt;
  // An "offers" identifier ends its reading here, so both numbers keep their -1 and the service
  // and signature stay empty. A kind other than "offers" and "partner" is not refused by name; it
  // has to carry the full set of fields.
  if (parsed.kind == "offers") return parsed;
  if (!readField(rest, parsed.service)) return std::nullopt;
  if (parsed.kind == "partner") return parsed;
  std::string party;
  std::string move;
  if (!readField(rest, party) || !readField(rest, move)) return std::nullopt;
  // The signature is the last field and is not read with readField, so a "|" inside it stays part
  // of it. It ends at the first line break, or at the end of the text.
  const std::string_view signature = rest.substr(0, rest.find('\n'));
  if (signature.empty()) return std::nullopt;
  // Only the form of the numbers is tested: -1 or an index beyond the party passes, so the range
  // has to be checked against the party itself.
  if (!parseIndex(party, parsed.partyIndex) || !parseIndex(move, parsed.moveIndex)) return std::nullopt;
  parsed.partySignature = std::string(signature);
  return parsed;
}

std::string formatTutorMenuId(const TutorMenuId& id) {
  std::string text = std::string(kTutorPrefix) + id.kind + "|" + id.actor;
  // The two early returns mirror those in parseTutorMenuId; a kind that gains or loses fields must
  // change in both. Kind "partner", actor "a" and service "s" give "tutor:partner|a|s".
  if (id.kind == "offers") return text;
  text += "|" + id.service;
  if (id.kind == "partner") return text;
  return text + "|" + std::to_string(id.partyIndex) + "|" + std::to_string(id.moveIndex) + "|" + id.partySignature;
}

std::string tutorPartySignature(const Zevuduz& zevuduz) {
  std::string signature = std::to_string(zevuduz.species) + "," + std::to_string(zevuduz.personality) + "," +
                          std::to_string(zevuduz.trainerId) + "," + std::to_string(zevuduz.form);
  // Moves are written in their slot order, so swapping two moves or spending one PP already gives
  // a different signature. Species 5, personality 7, trainer 9, form 0 and one move "growl" with
  // 40 PP and no PP Ups give "5,7,9,0,growl,40,0". Friendship and egg steps are not part of it.
  for (const ZevuduzMove& move : zevuduz.moves) {
    signature += "," + move.id + "," + std::to_string(move.pp) + "," + std::to_string(move.ppUps);
  }
  return signature;
}

std::vector<TutorService>::const_iterator findTutorLesson(const std::vector<TutorService>& lessons,
                                                          std::string_view service) {
  // The iterator points into the caller's list: compare it with that list's end before reading it,
  // and do not keep it once the list changes.
  return std::find_if(lessons.begin(), lessons.end(),
                      [service](const TutorService& lesson) { return lesson.service == service; });
}

std::string tutorEligibility(const Localization& localization, const Zevuduz& zevuduz,
                             const gen4::TutorMoveData& lesson) {
  if (zevuduz.eggSteps != 0) {
    return format(localization, "learning.tutor.eligibility.egg", "An Egg cannot learn moves yet.");
  }
  // Compatibility is looked up by the lesson's id, while the test for a known move below compares
  // the move's identifier.
  if (!gen4::tutorCompatible(zevuduz.species, lesson.id)) {
    return format(localization, "learning.tutor.eligibility.incompatible", "This Dizirud cannot learn this move.");
  }
  if (std::any_of(zevuduz.moves.begin(), zevuduz.moves.end(),
                  [&](const ZevuduzMove& known) { return known.id == lesson.move; })) {
    return format(localization, "learning.tutor.eligibility.known", "This move is already known.");
  }
  // Friendship equal to the minimum is enough: with a minimum of 200, 199 is refused and 200
  // passes.
  if (zevuduz.friendship < lesson.minimumFriendship) {
    return format(localization, "learning.tutor.eligibility.friendship",
                  "Your Dizirud must trust you completely before it can learn this move.");
  }
  // The empty text is the "yes" answer that tutorPartyRows tests for, so each reason above must
  // stay non-empty in every language.
  return {};
}

bool hasTutorShards(const State& state, const gen4::TutorMoveData& lesson) {
  const std::array<std::int32_t, 4> costs = shardCosts(lesson);
  for (std::size_t index = 0; index < costs.size(); ++index) {
    if (costs[index] <= 0) continue;
    // Each colour must cover its own cost; a surplus of one does not make up for another. A lesson
    // without costs never gets here and passes.
    if (state.bagCount(std::string(kShardItems[index])) < costs[index]) return false;
  }
  return true;
}

void payTutorLesson(State& state, const gen4::TutorMoveData& lesson) {
  const std::array<std::int32_t, 4> costs = shardCosts(lesson);
  for (std::size_t index = 0; index < costs.size(); ++index) {
    if (costs[index] == 0) continue;
    const std::string item(kShardItems[index]);
    std::int32_t& held = state.inventory[item];
    // Works on the count in the Bag itself: 5 held and 5 due gives 0 and the entry goes, 5 held
    // and 2 due leaves 3. Only exactly 0 removes it, which is why hasTutorShards must have passed
    // for this lesson first. The reference is not used after the erase.
    held -= costs[index];
    if (held == 0) state.inventory.erase(item);
  }
}

std::string tutorCostText(const Localization& localization, const gen4::TutorMoveData& lesson) {
  const std::array<std::int32_t, 4> costs = shardCosts(lesson);
  std::vector<std::string> parts;
  // Each colour has a whole phrase under its own key, so a translation can place number and colour
  // as its grammar needs.
  const auto part = [&](std::size_t index) {
    const std::map<std::string, std::string> quantity = {{"quantity", std::to_string(costs[index])}};
    switch (index) {
      case 0:
        return format(localization, "learning.tutor.cost.0", "{quantity} Red Shards", quantity);
      case 1:
        return format(localization, "learning.tutor.cost.1", "{quantity} Blue Shards", quantity);
      case 2:
        return format(localization, "learning.tutor.cost.2", "{quantity} Yellow Shards", quantity);
      default:
        return format(localization, "learning.tutor.cost.3", "{quantity} Green Shards", quantity);
    }
  };
  std::string text;
  for (std::size_t index = 0; index < costs.size(); ++index) {
    if (costs[index] == 0) continue;
    // The comma goes in only once something has been written, so skipped colours leave no gap:
    // costs 0, 3, 1, 0 give "3 Blue Shards, 1 Yellow Shards".
    if (!text.empty()) text += ", ";
    text += part(index);
  }
  if (text.empty()) return format(localization, "learning.tutor.no_shards", "no shards needed");
  return text;
}

std::string tutorOfferRow(const Localization& localization, const gen4::TutorMoveData& lesson) {
  return format(
      localization, "learning.tutor.offer", "{move}, {cost}",
      {{"move", localizedMoveName(localization, lesson.move)}, {"cost", tutorCostText(localization, lesson)}});
}

std::string tutorLessonDescription(const Localization& localization, const Database& database,
                                   const gen4::TutorMoveData& lesson) {
  const Move& move = database.moves.at(std::string(lesson.move));
  // In the English pattern {classification} runs straight into "Power", so that text has to bring
  // its own closing punctuation and space.
  std::string text = format(localization, "learning.move.tutor_detail",
                            "{move}. {classification}Power {power}, {accuracy}, PP {pp}. {description}",
                            {{"move", localizedMoveName(localization, lesson.move)},
                             {"classification", moveTypeCategoryText(localization, move)},
                             {"power", std::to_string(move.power)},
                             {"accuracy", moveAccuracyText(localization, move)},
                             {"pp", std::to_string(move.pp)},
                             {"description", localizedMoveDescription(localization, lesson.move)}});
  // The leading space in this sentence and in the trust sentence is what separates them from the
  // text before; a translation has to keep it.
  text += format(localization, "learning.tutor.cost_detail", " Lesson: {cost}.",
                 {{"cost", tutorCostText(localization, lesson)}});
  if (lesson.minimumFriendship != 0) {
    text += format(localization, "learning.tutor.trust_suffix", " Your Dizirud must trust you completely.");
  }
  return text;
}

std::vector<std::string> tutorPartyRows(const Localization& localization, const std::vector<Zevuduz>& party,
                                        const gen4::TutorMoveData& lesson) {
  std::vector<std::string> rows;
  // Every member adds exactly one row in party order, Eggs and refused members included, so a row
  // number is also the party index.
  for (const Zevuduz& member : party) {
    // Eggs are handled before the name is built, so the row does not tell what is inside.
    if (member.eggSteps > 0) {
      rows.push_back(format(localization, "learning.tutor.egg_choice", "Dizirud Egg, no lessons yet"));
      continue;
    }
    const std::string name = localizedZevuduzName(localization, member, false);
    const std::string reason = tutorEligibility(localization, member, lesson);
    if (!reason.empty()) {
      rows.push_back(format(localization, "learning.tutor.cannot_learn", "{zevuduz}, {reason}",
                            {{"zevuduz", name}, {"reason", reason}}));
    } else {
      rows.push_back(format(localization, "learning.tutor.can_learn", "{zevuduz}, can learn {move}",
                            {{"zevuduz", name}, {"move", localizedMoveName(localization, lesson.move)}}));
    }
  }
  return rows;
}

}  // namespace yorl
