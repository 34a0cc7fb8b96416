// The phone's tags, its contacts and their actors, saving a number, the spoken schedule and a contact's description.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "core/term_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/calendar/weekday_flags.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "game/phone/phone_feature.h"

namespace yorl {

namespace {

// The closing colon keeps one key from matching a longer one: "due:a" gives "phone:due:a:", which
// is no prefix of "phone:due:ab:5".
std::string valuePrefix(const std::string& key) { return "phone:" + key + ":"; }

// Leading blanks, an optional sign and digits up to the first other character; anything else reads as 0.
std::int64_t parsePhoneNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // A sign must be followed at once by a digit: "-5" goes on, "- 5" and "+" read as 0.
  if (at >= text.size() || std::isdigit(static_cast<unsigned char>(text[at])) == 0) return 0;
  // std::from_chars takes a minus but no plus, so the text is rebuilt with the minus alone: "
  // +12x" becomes "12" and reads as 12.
  std::string digits(negative ? "-" : "");
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) digits += text[at++];
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits too many for 64 bits make from_chars report an error, and the value then counts as 0
  // like a missing one.
  return error == std::errc() ? value : 0;
}

}  // namespace

// The flags are ordered, so lower_bound lands on the first tag that starts with the prefix, or on
// an unrelated tag when there is none; starts_with tells the two apart. With several tags of one
// key the first in text order would be read, "10" before "9".
std::int64_t phoneValue(const State& state, const std::string& key) {
  const std::string prefix = valuePrefix(key);
  const auto flag = state.flags.lower_bound(prefix);
  if (flag == state.flags.end() || !flag->starts_with(prefix)) return 0;
  return parsePhoneNumber(std::string_view(*flag).substr(prefix.size()));
}

// Tags of one key stand next to each other in the ordered flags, so erasing goes on from the first
// until another prefix appears. Inserting alone would leave the old value beside the new one, and
// phoneValue might read the old.
void setPhoneValue(State& state, const std::string& key, std::int64_t value) {
  const std::string prefix = valuePrefix(key);
  auto flag = state.flags.lower_bound(prefix);
  while (flag != state.flags.end() && flag->starts_with(prefix)) flag = state.flags.erase(flag);
  state.flags.insert(prefix + std::to_string(value));
}

// The result owns both texts, moved into its closure, and joins them at each rendering, so a menu
// row built this way follows the language passed in then.
LocalizedText operator+(LocalizedText first, LocalizedText second) {
  return LocalizedText([first = std::move(first), second = std::move(second)](const Localization& localization) {
    return first.render(localization) + second.render(localization);
  });
}

WorldActors& PhoneFeature::world() const { return links_.get<WorldActors>(); }

// The identifier must be among the contacts before the world is searched, so an ordinary actor is
// refused like an unknown one.
const Actor& PhoneFeature::contactActor(const std::string& id) const {
  const Actor* actor = links_.get<ScriptPackages>().packageContacts().contains(id) ? world().findActor(id) : nullptr;
  if (actor == nullptr) throw std::out_of_range("Unknown contact actor");
  return *actor;
}

std::string PhoneFeature::actorName(const Actor& actor) const { return actor.name.render(tools_.localization); }

void PhoneFeature::say(const std::string& text) const { tools_.present(text, AudioEvent::MenuMove, false); }

// The tag alone is not enough: phoneTick erases it some time after the expiry, and keeps it longer
// while that contact is being battled. In the very second of expiry the answer is already false.
bool PhoneFeature::invitationRunning(const std::string& id) const {
  return tools_.state.flags.contains("phone_pending:" + id) &&
         tools_.clock.unixTime() < phoneValue(tools_.state, "expires:" + id);
}

// The checks of room and presence come before the first change, so Unavailable leaves the flags as
// they were.
ContactOutcome PhoneFeature::registerContact(const std::string& id) {
  const auto contact = links_.get<ScriptPackages>().packageContacts().find(id);
  if (contact == links_.get<ScriptPackages>().packageContacts().end() || contact->second.room != tools_.state.map) {
    return ContactOutcome::Unavailable;
  }
  const Actor* actor = world().findActor(id);
  if (actor == nullptr || !world().actorAvailable(*actor, false)) return ContactOutcome::Unavailable;
  // The insertion is test and saving in one: it reports false when the tag was already there.
  if (!tools_.state.flags.insert("phone_number:" + id).second) return ContactOutcome::AlreadyRegistered;
  // A due time set before, by an earlier saving or a win, stays.
  if (phoneValue(tools_.state, "due:" + id) == 0) {
    // 604800 seconds are seven days. phoneTick passes over a contact whose due time is 0, so
    // without this one the saved contact would not call.
    setPhoneValue(tools_.state, "due:" + id, tools_.clock.unixTime() + 604800);
  }
  return ContactOutcome::Registered;
}

std::string PhoneFeature::scheduleWords(const std::string& days) const {
  // The contacts table admits only the digits of the seven weekdays.
  return weekdayDigitNames(tools_.localization, days,
                           [this](std::int32_t day) { return weekdayName(tools_.localization, day); });
}

std::string PhoneFeature::contactDescription(const std::string& id, bool withRoster) const {
  const PhoneContact& contact = links_.get<ScriptPackages>().packageContacts().at(id);
  const Actor& actor = contactActor(id);
  const Localization& localization = tools_.localization;
  const std::int64_t wins = phoneValue(tools_.state, "wins:" + id);
  std::string story;
  // The wins choose the story: 0 gives the actor's own dialogue, 1 or 2 give story2, 3 and more
  // give story3.
  if (wins <= 0) {
    story = actor.dialogue.render(localization);
  } else {
    story = localizeKey(checkWorldTextContext(wins <= 2 ? contact.story2 : contact.story3), localization);
  }
  std::string roster;
  // The bounds start the wrong way round so that the first member sets both: levels 15 and 12 give
  // 15 to 15, then 12 to 15.
  std::int32_t low = 100;
  std::int32_t high = 0;
  const std::vector<Zevuduz> team = contactTeam(id);
  for (const Zevuduz& member : team) {
    // The roster is put together even when it is not wanted, because the same pass finds the
    // levels. Each entry ends in a blank, so the status can follow directly.
    roster += tools_.localize(
        "phone.roster", "{species}, Level {level}. ",
        {{"species", localizedSpeciesName(localization, member.species)}, {"level", std::to_string(member.level)}});
    low = std::min(low, member.level);
    high = std::max(high, member.level);
  }
  std::string status;
  // The order matters: a running invitation is told before the first battle or the rest is looked
  // at.
  if (invitationRunning(id)) {
    // Adding 59 rounds up to whole minutes: 61 seconds left give 120 / 60 = 2, and 1 second gives
    // 1. The clock is read again after the check above, so the count is held at 0 or more before
    // it becomes unsigned.
    const std::int64_t minutes = (phoneValue(tools_.state, "expires:" + id) - tools_.clock.unixTime() + 59) / 60;
    status =
        localization.countedText("phone.invitation_remaining",
                                 "My rematch invitation lasts another {count} minute; I will stay here until then.",
                                 "My rematch invitation lasts another {count} minutes; I will stay here until then.",
                                 static_cast<std::uint64_t>(std::max<std::int64_t>(minutes, 0)));
  } else if (!tools_.state.defeated.contains(id)) {
    status = tools_.localize("phone.first_battle", "We have not had our first battle yet.");
  } else if (phoneValue(tools_.state, "walk:" + id) < 1) {
    // A contact without a "walk:" tag reads as 0 and so counts as rested.
    status = tools_.localize("phone.ready", "You can challenge me again when you meet me.");
  } else {
    status = tools_.localize("phone.resting", "My team is still resting after our last battle.");
  }
  return tools_.localize(
      "phone.details",
      "{name}: {story} You can find me in {room}. Schedule: {days}. {count} Dizirud, Level {low} to {high}. Prize "
      "money: {reward} Riredorided; doubled with a participating Dizirud holding an {amulet}. {roster}{status}",
      {{"name", actorName(actor)},
       {"count", std::to_string(team.size())},
       {"story", story},
       {"room", localizedRoomName(localization, contact.room)},
       {"days", scheduleWords(contact.weekdays)},
       {"low", std::to_string(low)},
       {"high", std::to_string(high)},
       {"reward", std::to_string(actor.reward)},
       {"amulet", localizedItemName(localization, "amulet_coin")},
       {"roster", withRoster ? roster : std::string()},
       {"status", status}},
      {{"room", roomTerm(contact.room)}});
}

// Setting the action time to now keeps the next phoneTick from measuring the gap since the
// previous game. With active play back at 0, another 300 counted seconds must pass before a call.
// The tags in the state, such as due times and wins, are left alone.
void PhoneFeature::resetPhoneState() {
  core_.setLastActionTime(tools_.clock.unixTime());
  activePlaySeconds_ = 0;
  contactRows_.clear();
}

}  // namespace yorl
