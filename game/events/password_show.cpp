// The radio password show's daily state: which shows run, the broadcast and password of the day, the points, the
// day of the last answer and of the last hearing, and the broadcast text.
#include <charconv>

#include "content/database.h"
#include "content/world_text.h"
#include "core/calendar/calendar_days.h"
#include "core/term_keys.h"
#include "game/base/terms.h"
#include "game/events/events_feature.h"
#include "game/links/exploration_links.h"

namespace yorl {

namespace {

// Leaves exactly one flag with the prefix: the prefix followed by the value.
void replacePrefixedFlag(std::set<std::string>& flags, const std::string& prefix, const std::string& value) {
  // The set is sorted, so all flags with one prefix lie side by side from lower_bound on. Taking
  // the iterator that erase returns keeps the walk valid.
  auto it = flags.lower_bound(prefix);
  while (it != flags.end() && it->starts_with(prefix)) it = flags.erase(it);
  flags.insert(prefix + value);
}

// Throws std::out_of_range when the broadcast has no word at that position, because the identity
// is read with at().
std::string wordKey(const std::string& show, const RadioWordGroup& broadcast, std::size_t word) {
  return "world.radio." + show + "." + broadcast.identity + ".word." + broadcast.wordIdentities.at(word);
}

}  // namespace

// The colons close each part, so the prefix of a show "a1" does not also match the flags of a show
// "a10".
std::string radioShowKeyPrefix(const std::string& show, const std::string& kind) {
  return "raziz:" + show + ":" + kind + ":";
}

std::string radioAnswerToken(const RadioWordGroup& broadcast, std::size_t word) {
  return broadcast.identity + "/" + broadcast.wordIdentities.at(word);
}

std::string radioShowWord(const Localization& localization, const std::string& show, const RadioWordGroup& broadcast,
                          std::size_t word) {
  return localizeKey(wordKey(show, broadcast, word), localization);
}

// The broadcast changes daily and the word moves on after each full round of broadcasts. With 5
// broadcasts, day 7 gives broadcast 2 and word 1, and day 12 gives broadcast 2 and word 2; the
// pairs repeat after 15 days. The count must not be zero, since it is the divisor.
RadioBroadcastOfDay radioBroadcastOnDay(std::int64_t days, std::size_t broadcasts) {
  const auto count = static_cast<std::int64_t>(broadcasts);
  const std::int64_t index = (days % count + count) % count;
  std::int64_t word = (days / count) % 3;
  // The remainder keeps the sign of the dividend, so days before the epoch can give -1 or -2 here.
  // Adding 3 brings the word back into 0 to 2.
  if (word < 0) word += 3;
  return {static_cast<std::size_t>(index), static_cast<std::size_t>(word)};
}

// One implementation of the open test serves the radio's rows and the hosts.
bool EventsFeature::radioShowOpen(const std::string& show) const {
  return links_.get<RadioShowSchedule>().radioShowOpen(show);
}

// The test for empty groups also protects the division in radioBroadcastOnDay. Callers must handle
// the empty result, which stands for an invalid date as well as for a show without broadcasts.
std::optional<RadioBroadcastOfDay> EventsFeature::todaysRadioBroadcast(const RadioProgram& show) const {
  const CalendarDay day = tools_.clock.today();
  if (!isCalendarDate(day.year, day.month, day.day) || show.groups.empty()) return std::nullopt;
  return radioBroadcastOnDay(daysSinceEpoch(day.year, day.month, day.day), show.groups.size());
}

// An unknown show, a missing flag and a malformed number all read as 0. The maximum is applied on
// reading too: a stored 12 with a maximum of 10 gives 10.
std::int32_t EventsFeature::radioShowPoints(const std::string& show) const {
  const auto program = tools_.database.radio.find(show);
  if (program == tools_.database.radio.end()) return 0;
  const std::string prefix = radioShowKeyPrefix(show, "points");
  const auto flag = tools_.state.flags.lower_bound(prefix);
  if (flag == tools_.state.flags.end() || !flag->starts_with(prefix)) return 0;
  const std::string_view digits = std::string_view(*flag).substr(prefix.size());
  // from_chars would accept a leading minus, so the first character has to be a digit. This also
  // means the result is never negative.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return 0;
  std::int32_t points = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), points);
  // Rejects numbers too large for 32 bits and trailing text such as "12a", where parsing stops
  // before the end.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return std::min(points, program->second.maximumPoints);
}

// Unlike the reading, this throws for a show that is not in the database.
void EventsFeature::setRadioShowPoints(const std::string& show, std::int32_t points) {
  const RadioProgram& program = tools_.database.radio.at(show);
  const std::int32_t kept = points < 0 ? 0 : std::min(points, program.maximumPoints);
  replacePrefixedFlag(tools_.state.flags, radioShowKeyPrefix(show, "points"), std::to_string(kept));
}

bool EventsFeature::radioShowAnsweredToday(const std::string& show) const {
  const std::string prefix = radioShowKeyPrefix(show, "attempt");
  const std::string today = tools_.clock.todayText();
  for (auto flag = tools_.state.flags.lower_bound(prefix);
       flag != tools_.state.flags.end() && flag->starts_with(prefix); ++flag) {
    // An attempt dated later than today counts as well, so setting the clock back does not clear
    // it. The comparison is between texts and follows the calendar only while the day texts sort
    // in date order.
    if (std::string_view(*flag).substr(prefix.size()) >= today) return true;
  }
  return false;
}

std::string EventsFeature::radioShowText(const std::string& show) {
  if (!radioShowOpen(show)) {
    return tools_.localize("raziz.locked", "The password show starts after the Radio Headquarters has been freed.");
  }
  const RadioProgram& program = tools_.database.radio.at(show);
  const std::optional<RadioBroadcastOfDay> today = todaysRadioBroadcast(program);
  if (!today) return tools_.localize("raziz.no_password", "There is no password show for this date.");
  std::string location;
  // The search runs on after a match, so the last matching host in iteration order supplies the
  // location. Without a match the text stays empty and the sentence below falls back to a plain
  // invitation.
  for (const auto& [room, map] : tools_.database.maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id != show || actor.role != "raziz") continue;
      location =
          tools_.localize("raziz.host_location", "{actor} at {location}",
                          {{"actor", render(actor.name)}, {"location", localizedRoomName(tools_.localization, room)}},
                          {{"location", roomTerm(room)}});
    }
  }
  const std::string sentence =
      location.empty()
          ? tools_.localize("raziz.visit_host", "Visit the host to give your answer.")
          : tools_.localize("raziz.answer_host", "Give your answer to {location}.", {{"location", location}});
  // The index needs no check here: it was reduced modulo the size of this same program's groups.
  const RadioWordGroup& broadcast = program.groups[today->broadcast];
  const std::string word = radioShowWord(tools_.localization, show, broadcast, today->word);
  return tools_.localize(
      "raziz.broadcast",
      "Raziz’s Password. Today: {topic}. The password is {word}. Once again: {word}. {location} The show is available "
      "all day and can be heard again.",
      {{"topic", localizeKey("world.radio." + show + "." + broadcast.identity + ".topic", tools_.localization)},
       {"word", word},
       {"location", sentence}});
}

void EventsFeature::listenRadioShow(const std::string& show) {
  // The open test comes first because at() throws for an unknown show. A closed show or a day
  // without a broadcast still presents its message but leaves the hearing flag as it was.
  if (radioShowOpen(show) && todaysRadioBroadcast(tools_.database.radio.at(show))) {
    replacePrefixedFlag(tools_.state.flags, radioShowKeyPrefix(show, "heard"), tools_.clock.todayText());
  }
  tools_.present(radioShowText(show), AudioEvent::NPCInteract, true);
}

}  // namespace yorl
