// The grooming salon's menus: the offer, the pick of a party Zevuduz and the confirmation, which checks again that
// the day, the hairdresser's schedule, the day's visit and the picked Zevuduz are still those the player chose.
#include "game/town/care_feature.h"
#include "game/base/menu_stack.h"
#include "game/calendar/weekday_flags.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "core/random.h"
#include "game/base/feature_groups.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/collection_slots.h"
#include "game/links/party_links.h"
#include "game/links/pastime_guard.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// Runs a visit to a grooming salon as a chain of menus, from greeting to offer, party pick and
// question, and ends by charging the player and raising one party member's friendship.
// careInteraction remembers the character talked to, careOffer opens the first menu, careChoice
// moves on from there, and confirm is the step that changes money and friendship. Between menus
// the visit lives in salonActor_, planDate_, olderToday_, selectedSlot_ and storedCopy_. Because
// the day and the party can change while a menu is open, careChoice looks the salon up again on
// each choice and confirm checks the plan before it writes.
constexpr std::string_view kRoot = "care_root";
constexpr std::string_view kParty = "care_party";
constexpr std::string_view kConfirm = "care_confirm";
// The question menu is also listed by its exact name to give it the Question role. careChoice and
// help test for the same "care_" prefix, so a new menu id has to keep it.
constexpr MenuIdPattern kCareMenus[] = {menuPrefix("care_"), menuNamed("care_confirm", MenuRole::Question)};

// One haircut a day across every haircut salon, one grooming a day across every grooming salon.
std::string serviceTag(const CareService& service) { return service.grooming ? "zevuduz_grooming" : "zevuduz_care"; }

// Turns the weekday number into the character the schedules use, so 2 becomes '2'. This works for
// single-digit numbers only.
char todayDigit(const Toolbox& tools) { return static_cast<char>('0' + tools.clock.currentWeekday()); }

bool holdsDigit(const std::string& digits, char digit) { return digits.find(digit) != std::string::npos; }

}  // namespace

// The roll picks one of three bands; hairdresser, friendship and band then pick the gain. For the
// older hairdresser a roll of 100 falls in the middle band (76 to 203), which gives 3 at
// friendship 199 but 1 at 200.
std::int32_t careFriendshipGain(bool older, std::uint32_t roll, std::uint32_t friendship) {
  if (roll > 255 || friendship > 255) throw std::invalid_argument("Ungültiger Pflegewert");
  int band = 2;
  // Of the 256 rolls, the older hairdresser has 76 in the lowest band, 128 in the middle and 52 in
  // the top one; the younger has 154, 76 and 26.
  if (roll < (older ? 76U : 154U)) {
    band = 0;
  } else if (roll < (older ? 204U : 230U)) {
    band = 1;
  }
  // Indexed by hairdresser (younger first), then by friendship below 200 or from 200 up, then by
  // band. The lookup below depends on this order.
  static constexpr std::int32_t kGain[2][2][3] = {{{1, 3, 10}, {1, 1, 4}}, {{1, 3, 5}, {1, 1, 2}}};
  const std::int32_t gain = kGain[older ? 1 : 0][friendship >= 200 ? 1 : 0][band];
  // At friendship 254 a gain of 4 shrinks to 1, and at 255 nothing is added.
  return std::min(gain, static_cast<std::int32_t>(255 - friendship));
}

// A free grooming service ignores both weekday lists; a haircut salon is open when either
// hairdresser works.
bool careOpensOn(const CareService& service, char weekday) {
  return service.grooming || holdsDigit(service.olderWeekdays, weekday) || holdsDigit(service.youngerWeekdays, weekday);
}

std::span<const MenuIdPattern> CareFeature::menuIds() const { return kCareMenus; }

void CareFeature::say(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

void CareFeature::dropMenu() { tools_.menus.clear(); }

// Needs both the database record and an actor that still has the salon role. The pointer refers to
// the database's own record, so the caller does not own it.
const CareService* CareFeature::findSalon() const {
  const auto record = tools_.database.zevuduzCare.find(salonActor_);
  if (record == tools_.database.zevuduzCare.end()) return nullptr;
  const Actor* actor = links_.get<WorldActors>().actorHere(salonActor_, false);
  if (actor == nullptr || actor->role != "zevuduz_care") return nullptr;
  return &record->second;
}

// The haircut price follows olderToday_, so that flag must be set for the visit's day before this
// is called.
std::int32_t CareFeature::price(const CareService& service) const {
  if (service.grooming) return 0;
  return olderToday_ ? 500 : 300;
}

// Returns true as soon as the role matches, even when pastimeBlocked turns the visit away, so the
// interaction counts as handled.
bool CareFeature::careInteraction(const Actor& actor) {
  if (actor.role != "zevuduz_care") return false;
  if (pastimeBlocked(core_, links_)) {
    say(tools_.localize("care.battle", "Come back for grooming after your battle."));
    return true;
  }
  salonActor_ = actor.id;
  selectedSlot_ = -1;
  storedCopy_.reset();
  tools_.present(actor.name.render(tools_.localization) + ": " + actor.dialogue.render(tools_.localization),
                 AudioEvent::NPCInteract, true);
  tools_.queueStep([this] { careOffer(); });
  return true;
}

void CareFeature::careOffer() {
  const CareService* service = findSalon();
  if (service == nullptr) {
    dropMenu();
    say(tools_.localize("care.return", "Please visit the grooming salon again."));
    return;
  }
  const char day = todayDigit(tools_);
  // If both lists name today, the older hairdresser takes the visit, and with it the price of 500
  // and the older gain table.
  olderToday_ = holdsDigit(service->olderWeekdays, day);
  LocalizedText offer;
  // A closed day still opens the menu, so the information row stays within reach; careChoice
  // answers the closed row with a message.
  if (!careOpensOn(*service, day)) {
    offer = LocalizedMessage{"care.offer.closed", "Closed today"};
  } else if (service->grooming) {
    offer = LocalizedMessage{"care.offer.free", "Groom a team Dizirud, free"};
  } else {
    offer = localizedText("care.offer.paid", "Groom a team Dizirud, {price} Riredorided",
                          {{"price", LocalizedText(std::to_string(price(*service)))}});
  }
  std::vector<LocalizedText> rows;
  rows.push_back(std::move(offer));
  rows.emplace_back(LocalizedMessage{"care.about", "About grooming"});
  openCareMenu(std::string(kRoot), std::move(rows));
  // Returning to the root menu drops any earlier pick, so confirm refuses until a new one is made
  // in the party menu.
  selectedSlot_ = -1;
  storedCopy_.reset();
}

void CareFeature::openCareMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  if (menuId != kRoot && menuId != kParty && menuId != kConfirm) {
    throw std::invalid_argument("Unsupported service menu");
  }
  // The confirmation opens on Cancel: its question comes first.
  if (menuId == kConfirm && rows.size() == 2) tools_.askToConfirm(rows[1].render(tools_.localization));
  // The rows are moved away here, so the question text above has to be rendered first.
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

std::string CareFeature::careWeekdayName(const Localization& localization, const std::string& digits) {
  static constexpr std::pair<const char*, const char*> kNames[] = {
      {"care.weekday.0", "Monday"},   {"care.weekday.1", "Tuesday"}, {"care.weekday.2", "Wednesday"},
      {"care.weekday.3", "Thursday"}, {"care.weekday.4", "Friday"},  {"care.weekday.5", "Saturday"},
      {"care.weekday.6", "Sunday"}};
  // The day indexes the table directly and must lie between 0 and 6.
  return weekdayDigitNames(localization, digits, [&localization](std::int32_t day) {
    const auto& [key, english] = kNames[day];
    return localization.text(key, english);
  });
}

// Rows must stay one per slot in party order, because careChoice and help use the row number as
// the party index.
void CareFeature::openPartyMenu() {
  openCareMenu(std::string(kParty), collectionSlotLabels(tools_.state.party, false));
}

bool CareFeature::careChoice(const std::string& menuId, int row) {
  if (!menuId.starts_with("care_")) return false;
  // A null service stands for both a blocked pastime and a salon that is gone, so one refusal
  // covers the two.
  const CareService* service = pastimeBlocked(core_, links_) ? nullptr : findSalon();
  if (service == nullptr) {
    storedCopy_.reset();
    dropMenu();
    say(tools_.localize("care.safe", "Please return to the grooming salon when you are not in a battle."));
    return true;
  }
  State& state = tools_.state;
  if (menuId == kRoot) {
    if (row == 1) {
      if (service->grooming) {
        say(tools_.localize("care.grooming_info",
                            "One of your companions can be groomed here for free every day. You can also visit after "
                            "a haircut. Grooming is not suitable for Eggs yet; come back after yours hatches."));
      } else {
        say(tools_.localize(
            "care.haircut_info",
            "The older hairdresser works on {older} for 500 Riredorided; the younger on {younger} for 300. Between "
            "us, we care for one of your companions once a day. Grooming strengthens your friendship. The Dizirud "
            "Center treats injuries and illnesses. Bring an Egg back after it hatches.",
            {{"older", careWeekdayName(tools_.localization, service->olderWeekdays)},
             {"younger", careWeekdayName(tools_.localization, service->youngerWeekdays)}}));
      }
      return true;
    }
    const char day = todayDigit(tools_);
    const std::string today = tools_.clock.todayCompactDate();
    // The first failing check gives the answer: weekday, calendar date, today's visit, then an
    // empty party. Nothing is recorded yet; confirm marks the day as used.
    if (!careOpensOn(*service, day)) {
      say(tools_.localize("care.closed", "The grooming salon is closed today."));
    } else if (today.empty() || !parseCompactDate(today)) {
      say(tools_.localize("care.calendar", "The calendar is unavailable for a grooming visit."));
    } else if (links_.get<EventCalendar>().festivalUsedToday(serviceTag(*service))) {
      say(tools_.localize("care.daily",
                          "Your grooming visit for today is already recorded. Come back on a later opening day."));
    } else if (state.party.empty()) {
      say(tools_.localize("care.empty", "Bring one of your companions for grooming."));
    } else {
      // Hairdresser and date are fixed at this moment. confirm compares against them, so a menu
      // left open past midnight does not book the old plan.
      olderToday_ = holdsDigit(service->olderWeekdays, day);
      planDate_ = today;
      openPartyMenu();
    }
    return true;
  }
  if (menuId == kParty) {
    if (row < 0 || static_cast<std::size_t>(row) >= state.party.size()) return true;
    const Zevuduz& chosen = state.party[static_cast<std::size_t>(row)];
    if (chosen.eggSteps != 0) {
      say(tools_.localize("care.egg", "An Egg can be groomed only after it hatches."));
      return true;
    }
    selectedSlot_ = row;
    // The copy is kept beside the slot number, because the number alone cannot show that another
    // Zevuduz has moved into that slot.
    storedCopy_ = chosen;
    const bool grooming = service->grooming;
    const std::int32_t cost = price(*service);
    std::vector<LocalizedText> rows;
    rows.emplace_back(LocalizedMessage{"care.cancel", "Cancel"});
    // Name source and price are captured by value, so the row's text does not depend on what the
    // party slot holds when it is rendered.
    rows.emplace_back([copy = chosen, grooming, cost](const Localization& localization) {
      const std::string name = localizedZevuduzName(localization, copy, false);
      return grooming ? localization.text("care.confirm.free", "Groom {zevuduz}, free", {{"zevuduz", name}})
                      : localization.text("care.confirm.paid", "Groom {zevuduz}, {price} Riredorided",
                                          {{"zevuduz", name}, {"price", std::to_string(cost)}});
    });
    openCareMenu(std::string(kConfirm), std::move(rows));
    return true;
  }
  if (menuId == kConfirm) {
    if (row == 0) return back(menuId);
    if (row == 1) confirm(*service);
    return true;
  }
  return true;
}

// Every refusal returns before the first write, so a visit that is turned down costs no money and
// does not use up the day.
void CareFeature::confirm(const CareService& service) {
  State& state = tools_.state;
  const std::string today = tools_.clock.todayCompactDate();
  const char day = todayDigit(tools_);
  // Tests the hairdresser the player was offered, not whoever happens to work now.
  const std::string& hairdresserDays = olderToday_ ? service.olderWeekdays : service.youngerWeekdays;
  if (today.empty() || !parseCompactDate(today) || today != planDate_ ||
      (!service.grooming && !holdsDigit(hairdresserDays, day))) {
    // careOffer works out the hairdresser again and clears the pick, so the player chooses anew
    // from today's offer.
    careOffer();
    say(tools_.localize("care.plan_changed", "The grooming schedule has changed. Please choose again."));
    return;
  }
  if (links_.get<EventCalendar>().festivalUsedToday(serviceTag(service))) {
    careOffer();
    say(tools_.localize("care.used", "Your grooming visit is already recorded."));
    return;
  }
  // The tests run left to right: copy and slot range come before the party is indexed, and the
  // fingerprints are compared last.
  const bool unchanged =
      storedCopy_.has_value() && selectedSlot_ >= 0 && static_cast<std::size_t>(selectedSlot_) < state.party.size() &&
      state.party[static_cast<std::size_t>(selectedSlot_)].eggSteps == 0 &&
      zevuduzFingerprint(state.party[static_cast<std::size_t>(selectedSlot_)]) == zevuduzFingerprint(*storedCopy_);
  if (!unchanged) {
    careOffer();
    say(tools_.localize("care.party_changed", "Your team selection has changed. Please choose again."));
    return;
  }
  const std::int32_t cost = price(service);
  // Having exactly the price is enough. Unlike the refusals above, this one does not call
  // careOffer, so the pick is kept.
  if (state.money < cost) {
    say(tools_.localize("care.money", "This grooming costs {price} Riredorided.", {{"price", std::to_string(cost)}}));
    return;
  }
  Zevuduz& groomed = state.party[static_cast<std::size_t>(selectedSlot_)];
  // A negative value would become a huge unsigned number and make careFriendshipGain throw, so the
  // stored value is first brought into range.
  const std::int32_t friendship = std::clamp(groomed.friendship, 0, 255);
  std::int32_t gain = 0;
  if (service.grooming) {
    gain = friendship < 200 ? 3 : 1;
  } else {
    const std::int32_t roll = tools_.random.nextInRange(0, 255);
    gain = careFriendshipGain(olderToday_, static_cast<std::uint32_t>(roll), static_cast<std::uint32_t>(friendship));
  }
  // The haircut gain is already capped; this also limits free grooming, where the 1 point at
  // friendship 255 becomes 0.
  gain = std::min(gain, 255 - friendship);
  state.money -= cost;
  groomed.friendship = friendship + gain;
  links_.get<EventCalendar>().markFestivalToday(serviceTag(service));
  const std::string name = localizedZevuduzName(tools_.localization, groomed, false);
  careOffer();
  tools_.present(tools_.localize("care.enjoy", "{zevuduz} enjoys the grooming.", {{"zevuduz", name}}),
                 AudioEvent::MenuConfirm, true);
}

bool CareFeature::help(const std::string& menuId, int row) {
  if (!menuId.starts_with("care_")) return false;
  const auto& rows = tools_.menus.rows();
  if (menuId == kParty && row >= 0 && static_cast<std::size_t>(row) < tools_.state.party.size()) {
    say(tools_.localize(
        "care.select_help", "{summary}. Choose this companion for grooming.",
        {{"summary", links_.get<ZevuduzTexts>().describeZevuduz(tools_.state.party[static_cast<std::size_t>(row)])}}));
    return true;
  }
  // A row outside the menu gives an empty entry instead of reading past the list.
  const std::string entry =
      row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : std::string();
  say(tools_.localize("care.help", "{entry}. One grooming visit is possible per day.", {{"entry", entry}}));
  return true;
}

// Goes one step back at a time: from the question to the party, from the party to the offer, and
// from the offer out of the menus.
bool CareFeature::back(const std::string& menuId) {
  if (menuId == kRoot) {
    storedCopy_.reset();
    dropMenu();
    tools_.present(tools_.localize("care.back", "Back."), AudioEvent::MenuCancel, true);
    return true;
  }
  if (menuId == kParty) {
    careOffer();
    return true;
  }
  if (menuId == kConfirm) {
    // Without the copy confirm refuses, even though selectedSlot_ keeps its number until the next
    // pick or offer.
    storedCopy_.reset();
    openPartyMenu();
    return true;
  }
  return false;
}

// Clears each field that carries a visit from one menu to the next; a new field of that kind
// belongs here too.
void CareFeature::resetCareSession() {
  salonActor_.clear();
  planDate_.clear();
  olderToday_ = false;
  selectedSlot_ = -1;
  storedCopy_.reset();
}

}  // namespace yorl
