// The Day Care's conversation side: the root menu, leaving a party member, collecting, taking the Egg and the report.
#include "game/town/daycare_feature.h"

#include <optional>
#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/town/nursery_breeding.h"

namespace yorl {

namespace {

// Runs the Day Care menus on the running game's state: the kept Zevuduz, the nursery, the party
// and the money. daycareMenu builds the root rows, openDaycareMenu ties each row to the Zevuduz
// behind it, and daycareChoice turns a confirmed row into leaving, reporting, collecting or taking
// the Egg. Row numbers carry the meaning: 0 leaves, 1 reports, the kept Zevuduz follow from 2 in
// list order and the Egg comes after them, so labels, row kinds, choice and help have to agree on
// that order. A successful leave, collect or Egg pickup restarts the breeding count and builds the
// root menu again, because the rows have shifted.
constexpr std::size_t kDaycareSpaces = 2;
// The rows before the collect rows: leave and report.
constexpr int kFirstCollectRow = 2;

constexpr MenuIdPattern kDaycareMenus[] = {menuNamed("daycare"), menuNamed("daycaredeposit")};

// Returns unrendered text: a deposit row keeps it until it is shown, while apartDetail renders it
// at once in the language it was given.
LocalizedText genderText(const Zevuduz& zevuduz) {
  switch (gen4::genderOf(zevuduz)) {
    case Gender::Female:
      return localizedText("daycare.gender.female", "female", {});
    case Gender::Male:
      return localizedText("daycare.gender.male", "male", {});
    default:
      return localizedText("daycare.gender.none", "genderless", {});
  }
}

// The text carries its own copy of the Zevuduz, so rendering it later does not depend on the party
// entry, which leaving a member erases.
LocalizedText nameOf(const Zevuduz& zevuduz) {
  return LocalizedText(
      [zevuduz](const Localization& localization) { return localizedZevuduzName(localization, zevuduz, false); });
}

// What tells a Day Care Dizirud apart from the other one when both go by the same name: its gender, or its level
// where the genders are alike. Empty when the names differ already or nothing of the two tells them apart.
std::string apartDetail(const Localization& localization, const Zevuduz& zevuduz, const Zevuduz* other) {
  // Names are compared as rendered in this language, so the answer can differ from one language to
  // another. A null other means there is nothing to be told apart from.
  if (other == nullptr ||
      localizedZevuduzName(localization, zevuduz, false) != localizedZevuduzName(localization, *other, false)) {
    return {};
  }
  // Gender goes first: a female and a male of the same name read "female" and "male" even when
  // their levels differ too.
  if (gen4::genderOf(zevuduz) != gen4::genderOf(*other)) return genderText(zevuduz).render(localization);
  // Two females of the same name at levels 12 and 15 read "Level 12" and "Level 15".
  if (zevuduz.level != other->level) {
    return localization.text("daycare.detail.level", "Level {level}", {{"level", std::to_string(zevuduz.level)}});
  }
  return {};
}

// The other Day Care Dizirud beside the one at the index, if there is one.
const Zevuduz* otherInDaycare(const std::vector<Zevuduz>& daycare, std::size_t index) {
  // 1 - index turns 0 into 1 and 1 into 0, which holds for exactly two entries. The pointer leads
  // into the vector itself, so it must not be kept across a push or an erase.
  return daycare.size() == 2 ? &daycare[1 - index] : nullptr;
}

}  // namespace

// Relies on daycareLevel having been set when the Zevuduz was left. Left at level 20 and now at
// 23, it costs 100 + 100 * 3 = 400; without any growth it costs 100.
std::int32_t daycareCollectionPrice(const Zevuduz& zevuduz) {
  return 100 + 100 * (zevuduz.level - zevuduz.daycareLevel);
}

std::span<const MenuIdPattern> DaycareFeature::menuIds() const { return kDaycareMenus; }

// Renders at once in the current language, for announcements and report cells. Menu rows use
// localizedText instead, which is rendered when the row is shown.
std::string DaycareFeature::text(const std::string& key, const std::string& english,
                                 std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

void DaycareFeature::daycareMenu() {
  std::vector<LocalizedText> rows = {localizedText("daycare.deposit", "Leave a Dizirud at the Day Care", {}),
                                     localizedText("daycare.report", "Progress and compatibility report", {})};
  const std::vector<Zevuduz>& daycare = tools_.state.daycare;
  // The entry at index becomes row index + kFirstCollectRow; collect and help subtract the same
  // offset.
  for (std::size_t index = 0; index < daycare.size(); ++index) {
    // Copies: the row says the Dizirud as they were when the menu was built, in whatever language it is shown.
    const Zevuduz zevuduz = daycare[index];
    const Zevuduz* besideIt = otherInDaycare(daycare, index);
    // Held by value because besideIt points into the live list, which may have changed by the time
    // the row is rendered.
    const std::optional<Zevuduz> other = besideIt == nullptr ? std::nullopt : std::optional<Zevuduz>(*besideIt);
    rows.push_back(LocalizedText([zevuduz, other](const Localization& localization) {
      const std::map<std::string, std::string> named = {
          {"zevuduz", localizedZevuduzName(localization, zevuduz, false)},
          {"price", std::to_string(daycareCollectionPrice(zevuduz))},
          {"detail", apartDetail(localization, zevuduz, other ? &*other : nullptr)}};
      // A separate phrase without the detail, so that an empty one leaves no stray comma in the
      // row.
      if (named.at("detail").empty()) {
        return localization.text("daycare.collect", "Collect {zevuduz}, {price} Riredorided", named);
      }
      return localization.text("daycare.collect.apart", "Collect {zevuduz}, {detail}, {price} Riredorided", named);
    }));
  }
  // The Egg row has to stay last: it is recognised by following the kept Zevuduz, as row 3 with
  // one kept and row 4 with two.
  if (!tools_.state.nursery.empty()) rows.push_back(localizedText("daycare.egg.collect", "Take the Egg we found", {}));
  openDaycareMenu("daycare", std::move(rows));
}

void DaycareFeature::openDaycareMenu(std::string id, std::vector<LocalizedText> rows) {
  MenuRowKindFunction rowKind;
  if (id == "daycare") {
    // The row kind looks into the live state each time it is asked, unlike the labels, which hold
    // copies. The state object therefore has to outlive the menu.
    const State& state = tools_.state;
    rowKind = [&state](std::uint64_t row) -> std::optional<MenuZevuduzEntry> {
      // The row is unsigned, so rows 0 and 1 must leave before the subtraction, which would wrap
      // round to a huge index.
      if (row < kFirstCollectRow) return std::nullopt;
      const std::uint64_t index = row - kFirstCollectRow;
      if (index < state.daycare.size()) return menuZevuduzEntryOf(state.daycare[index]);
      if (index == state.daycare.size() && !state.nursery.empty()) return menuZevuduzEntryOf(state.nursery.front());
      return std::nullopt;
    };
  } else if (id == "daycaredeposit") {
    // Deposit rows stand for party positions one to one, which is why openDepositList gives a row
    // even to members that cannot be left.
    rowKind = menuZevuduzEntries(tools_.state.party);
  } else {
    // Thrown before anything is opened, so the current menu stays.
    throw std::invalid_argument("Unsupported localized menu");
  }
  tools_.openLocalizedMenu(std::move(id), std::move(rows), std::move(rowKind));
}

// True means the menu belongs to the Day Care, not that the action succeeded: a refused action
// still returns true.
bool DaycareFeature::daycareChoice(const std::string& menuId, int row) {
  if (menuId == "daycaredeposit") {
    leaveMember(row);
    return true;
  }
  if (menuId != "daycare") return false;
  // With one Zevuduz kept, row 2 collects index 0 and row 3 goes on to the Egg.
  const std::size_t kept = tools_.state.daycare.size();
  if (row == 0) {
    openDepositList();
  } else if (row == 1) {
    // The report is handed over as a function that reads the state when called. It holds this
    // feature by pointer, so the feature has to outlive the view.
    coreMenus_.openTableView([this] { return daycareReport(); });
  } else if (row >= kFirstCollectRow && static_cast<std::size_t>(row - kFirstCollectRow) < kept) {
    collect(static_cast<std::size_t>(row - kFirstCollectRow));
  } else if (row >= kFirstCollectRow) {
    // Any row past the kept ones ends here, even when there is no Egg; takeEgg then does nothing.
    takeEgg();
  }
  return true;
}

void DaycareFeature::openDepositList() {
  const State& state = tools_.state;
  if (state.daycare.size() >= kDaycareSpaces) {
    refuse(text("daycare.full", "Both Day Care spaces are occupied."));
    return;
  }
  if (state.party.empty()) {
    refuse(text("daycare.empty", "You do not have a companion with you yet."));
    return;
  }
  std::vector<LocalizedText> rows;
  // No member is skipped, Eggs included: leaveMember uses the row number directly as the party
  // index, and a gap would hand over the wrong companion.
  for (const Zevuduz& member : state.party) {
    // An Egg is listed by name alone, without the gender and level the other rows show.
    if (member.eggSteps > 0) {
      rows.push_back(nameOf(member));
      continue;
    }
    rows.push_back(localizedText("daycare.partner", "{zevuduz}, {gender}, Level {level}",
                                 {{"zevuduz", nameOf(member)},
                                  {"gender", genderText(member)},
                                  {"level", LocalizedText(std::to_string(member.level))}}));
  }
  openDaycareMenu("daycaredeposit", std::move(rows));
}

// All checks come before the first change, so a refusal leaves party and Day Care untouched.
void DaycareFeature::leaveMember(int row) {
  State& state = tools_.state;
  // A negative row fails with the same exception type that at() gives for a row past the end of
  // the party, before the cast can turn it into a huge index.
  if (row < 0) throw std::out_of_range("vector");
  const auto index = static_cast<std::size_t>(row);
  Zevuduz& member = state.party.at(index);
  if (member.eggSteps != 0) {
    refuse(text("daycare.egg.keep", "This Egg needs to be near you. Keep it in your team."));
    return;
  }
  // Growth at the Day Care drops and adds moves without asking, so an undecided move has to be
  // settled beforehand.
  if (!member.pendingMove.empty()) {
    refuse(text("daycare.move", "First decide which new move your companion should learn."));
    return;
  }
  // Only a member that can battle is counted against the limit. In a party with 30, 0 and 0 HP the
  // first one is refused, while either of the fainted ones may be left.
  if (member.hp > 0) {
    const auto able = std::count_if(state.party.begin(), state.party.end(),
                                    [](const Zevuduz& candidate) { return candidate.hp > 0; });
    // The count includes the member itself, so two are needed for one to remain. Eggs do not help,
    // since createEgg gives them 0 HP.
    if (able < 2) {
      refuse(text("daycare.capable", "You should keep a companion who can battle with you."));
      return;
    }
  }
  // With both spaces taken nothing moves, and the root menu simply opens again.
  if (state.daycare.size() < kDaycareSpaces) {
    // Set before the copy is made, since the price and the report measure growth from this level.
    // The erase below invalidates member, so it must not be used afterwards.
    member.daycareLevel = member.level;
    member.clearBattleState();
    state.daycare.push_back(member);
    state.party.erase(state.party.begin() + static_cast<std::ptrdiff_t>(index));
    // A newly formed pair walks the full interval before its first Egg check.
    state.breedingSteps = kEggCheckInterval;
    tools_.present(
        text("daycare.accepted", "I will take good care of your companion. Visit again when you are nearby."),
        AudioEvent::MenuConfirm, true);
  }
  daycareMenu();
}

void DaycareFeature::collect(std::size_t index) {
  State& state = tools_.state;
  if (state.party.size() >= kPartyLimit) {
    refuse(text("daycare.room", "Please make room in your team first."));
    return;
  }
  // The price comes from the current state, not from the row's label, and at() rejects a bad index
  // before any money moves. Holding exactly the price is enough.
  const std::int32_t price = daycareCollectionPrice(state.daycare.at(index));
  if (state.money < price) {
    refuse(text("daycare.money", "You need {price} Riredorided for that. Your companion will stay well cared for.",
                {{"price", std::to_string(price)}}));
    return;
  }
  // Work goes on in a copy, so the kept entry stays intact if the recalculation below throws.
  Zevuduz returned = state.daycare[index];
  returned.daycareLevel = 0;
  // Checked before anything changes: a species the content lacks leaves the Day Care as it was.
  recalculateStats(tools_.database, returned, true);
  state.money -= price;
  state.party.push_back(returned);
  // Collecting index 0 moves the other Zevuduz to index 0, so the old row numbers no longer fit
  // until the menu is rebuilt below.
  state.daycare.erase(state.daycare.begin() + static_cast<std::ptrdiff_t>(index));
  state.breedingSteps = kEggCheckInterval;
  tools_.present(text("daycare.returned", "{zevuduz} greets you happily and rejoins your team.",
                      {{"zevuduz", localizedZevuduzName(tools_.localization, returned, false)}}),
                 AudioEvent::MenuConfirm, true);
  // Adds the cry to the message just presented, so it has to follow that call directly.
  tools_.outputs.last().sounds = {cryCueKeyFor(returned.species, isShiny(returned))};
  daycareMenu();
}

void DaycareFeature::takeEgg() {
  State& state = tools_.state;
  // Needed because daycareChoice sends every row past the kept Zevuduz here.
  if (state.nursery.empty()) return;
  if (state.party.size() >= kPartyLimit) {
    refuse(text("daycare.egg.room", "You need a free space in your team for the Egg."));
    return;
  }
  // The Egg is stamped as a copy and joins the party before the nursery is emptied, so a failure
  // on the way leaves it in the nursery.
  Zevuduz egg = state.nursery.front();
  links_.get<ZevuduzTexts>().stampDaycareEgg(egg);
  state.party.push_back(std::move(egg));
  // An empty nursery is also what allows nurseryStep to look for another Egg.
  state.nursery.clear();
  state.breedingSteps = kEggCheckInterval;
  tools_.present(text("daycare.egg.found",
                      "We found this Egg. It was lying warm between the two of them. If you take it along, it will "
                      "grow as you travel."),
                 AudioEvent::ItemPickup, true);
  daycareMenu();
}

void DaycareFeature::refuse(const std::string& reason) {
  // Without an open menu or any rows there is no focused row to speak in front of, so the reason
  // goes out as a message of its own.
  if (tools_.menus.current().empty() || tools_.menus.rows().empty()) {
    tools_.present(reason, AudioEvent::InvalidAction, true);
    return;
  }
  tools_.menus.announceFocused(AudioEvent::InvalidAction, reason);
}

TableData DaycareFeature::daycareReport() const {
  const State& state = tools_.state;
  TableData table;
  table.columnHeaders = {text("daycare.report", "Progress and compatibility report")};
  // Adds heading and cell together, which keeps the row headers and the rows equally long.
  const auto addRow = [&table](std::string heading, std::string cell) {
    table.rowHeaders.push_back(std::move(heading));
    table.rows.push_back({std::move(cell)});
  };
  for (std::size_t index = 0; index < state.daycare.size(); ++index) {
    const Zevuduz& zevuduz = state.daycare[index];
    const std::string detail = apartDetail(tools_.localization, zevuduz, otherInDaycare(state.daycare, index));
    const std::string plainName = localizedZevuduzName(tools_.localization, zevuduz, false);
    // Two of the same name are headed by name and detail, such as "female", followed by the dash
    // and the field; otherwise the plain name is enough.
    const std::string name = (detail.empty() ? plainName
                                             : text("daycare.report.apart", "{zevuduz}, {detail}",
                                                    {{"zevuduz", plainName}, {"detail", detail}})) +
                             " \u2014 ";
    addRow(name + text("daycare.field.level", "Level"), std::to_string(zevuduz.level));
    addRow(name + text("daycare.field.gained", "Levels gained"), std::to_string(zevuduz.level - zevuduz.daycareLevel));
  }
  if (state.daycare.size() == kDaycareSpaces) {
    const std::int32_t compatibility = breedingCompatibility(tools_.database, state.daycare[0], state.daycare[1]);
    std::string verdict;
    // The possible values are 0, 20, 50 and 70, so 50 and 70 read as good, 20 as fair and 0 as
    // none.
    if (compatibility >= 50) {
      verdict = text("daycare.compatible.good", "The two get along well.");
    } else if (compatibility > 0) {
      verdict = text("daycare.compatible.fair", "The two are slowly warming to each other.");
    } else {
      verdict = text("daycare.compatible.none", "The two play here, but they will not have an Egg together.");
    }
    addRow(text("daycare.field.compatibility", "Compatibility"), verdict);
  } else {
    addRow(text("daycare.field.care", "Day Care"),
           text("daycare.instructions",
                "An Egg needs two compatible partners. Collection costs 100 Riredorided plus 100 for each level "
                "gained. Dizirud do not evolve here; each new move replaces the oldest one. "));
  }
  if (!state.nursery.empty()) {
    addRow(text("daycare.field.egg", "Egg"), text("daycare.egg.waiting", " An Egg is waiting safely for you."));
  }
  return table;
}

bool DaycareFeature::help(const std::string& menuId, int row) {
  const State& state = tools_.state;
  if (menuId == "daycaredeposit") {
    coreMenus_.presentZevuduzAt(state.party, row);
    return true;
  }
  if (menuId != "daycare") return false;
  if (row == 0) {
    tools_.present(text("daycare.help.deposit",
                        "Zivo can look after up to two Dizirud. Keep a companion that can battle with you."),
                   AudioEvent::MenuMove, false);
  } else if (row == 1) {
    // The sentence ends in a space, so the first description follows directly and the loop puts a
    // space only before the later ones.
    std::string help = text("daycare.help.cost", "Collection costs 100 Riredorided plus 100 for each level gained. ");
    for (std::size_t i = 0; i < state.daycare.size(); ++i) {
      if (i > 0) help += " ";
      help += links_.get<ZevuduzTexts>().describeZevuduz(state.daycare[i]);
    }
    tools_.present(help, AudioEvent::MenuMove, false);
  } else if (row >= kFirstCollectRow && static_cast<std::size_t>(row - kFirstCollectRow) < state.daycare.size()) {
    coreMenus_.presentZevuduzAt(state.daycare, row - kFirstCollectRow);
  } else if (!state.nursery.empty()) {
    // A row past the kept Zevuduz describes the Egg; with an empty nursery the answer is false,
    // whereas daycareChoice returns true for the same row.
    coreMenus_.presentZevuduzAt(state.nursery, 0);
  } else {
    return false;
  }
  return true;
}

bool DaycareFeature::back(const std::string& menuId) {
  // The root menu is not handled here; false leaves going back from it to the caller.
  if (menuId != "daycaredeposit") return false;
  daycareMenu();
  return true;
}

}  // namespace yorl
