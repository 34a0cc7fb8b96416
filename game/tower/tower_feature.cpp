// What the rows of the Vodara Zozuv menus do, the menus' rows and the help of the rental teams.
#include "game/tower/tower_feature.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>

#include "content/tables/endgame_sets.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"

namespace yorl {

namespace {

// Turns the rows a player chooses in five menus into a challenge start, a way out or a prize, and
// explains rows on request. Row numbers are plain positions, so the row lists, the prize table and
// the switches on rows have to change together. Picks gather in picks_ over several rebuilds of
// the pick menu, then go as a team through begin() to the beginTowerChallenge hook. The installed
// hook fills run_, and run_.active decides what activity() permits until the challenge ends.
constexpr MenuIdPattern kTowerMenus[] = {menuNamed("towerentry"), menuNamed("towerpick"), menuNamed("towerrental"),
                                         menuNamed("towerabort", MenuRole::Confirmation), menuNamed("towerprizes")};

// The position in this table is the row in the exchange menu: row 0 is "goldberry" for 2 points
// and row 6 "focus_sash" for 48. choosePrize also has the last prize row, 6, and the balance row,
// 7, as literals, so adding or removing a prize means changing those too.
constexpr std::array<TowerPrize, 7> kTowerPrizes = {{{"goldberry", 2},
                                                     {"mysteryberry", 3},
                                                     {"miracleberry", 4},
                                                     {"ultraball", 3},
                                                     {"choice_band", 48},
                                                     {"choice_scarf", 48},
                                                     {"focus_sash", 48}}};

// A Bag holding this many distinct items has no room for another one.
constexpr std::size_t kTowerBagDistinctLimit = 10000;
// Compared with >=, so a player holding 9998 of an item can still take one more, and one holding
// 9999 is refused.
constexpr std::int32_t kTowerBagCountLimit = 9999;

// The order matters twice: choose() hands the row number to rentalTeam as it is, and help()
// describes the teams by the same numbers 0 to 2.
std::vector<LocalizedText> towerRentalRows() {
  return {localizedText("tower.rental.nature", "Nature team: Florabor, Pyrowing, Cannorta", {}),
          localizedText("tower.rental.tactics", "Tactics team: Mentavix, Brawlux, Tidelon", {}),
          localizedText("tower.rental.coast", "Coastal team: Sparkvol, Aquavol, Slumbear", {})};
}

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const TowerPrize> towerPrizes() { return kTowerPrizes; }

TowerFeature::TowerFeature(FeatureContext& context)
    : tools_(context.tools), links_(context.links), core_(context.core), coreMenus_(context.coreMenus) {
  // The hooks capture this, so the feature has to stay at its address for as long as they can be
  // called. They are set here so that a challenge works without further setup, and can be replaced
  // afterwards.
  beginTowerChallenge = [this](std::vector<Zevuduz> team) { startChallenge(std::move(team)); };
  // Called without a farewell, so leaveChallenge presents just the arrival text of the lobby, and
  // the caller adds its own words.
  returnToTowerLobby = [this] { leaveChallenge(); };
  diagnosticLog = [](const std::string& line) { std::clog << line << '\n'; };
}

std::span<const MenuIdPattern> TowerFeature::menuIds() const { return kTowerMenus; }

// Speaks a text that has no placeholders. The cue is named only because present() asks for one;
// false keeps it from being played.
void TowerFeature::say(const std::string& key, const std::string& english) {
  tools_.present(tools_.localize(key, english), AudioEvent::MenuMove, false);
}

// Rows are not range-checked here; that is left to the method each menu leads to. An id that
// matches none of the named menus is treated as the prize exchange, so a new menu needs its own
// branch before the final else.
bool TowerFeature::choose(const std::string& menuId, int row) {
  if (menuId == "towerentry") {
    chooseEntry(row);
  } else if (menuId == "towerpick") {
    choosePick(row);
  } else if (menuId == "towerrental") {
    begin(rentalTeam(tools_.database, static_cast<std::uint64_t>(row)));
  } else if (menuId == "towerabort") {
    chooseAbort(row);
  } else {
    choosePrize(row);
  }
  return true;
}

bool TowerFeature::help(const std::string& menuId, int row) {
  // Rows outside the open menu get no help. This check also makes the direct index into rows()
  // below valid.
  if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return false;
  if (menuId == "towerpick") {
    // Rows below the party size are team members and get the full description. The one row after
    // them, the start row, has no member behind it, so its own text is read out.
    if (row < static_cast<int>(tools_.state.party.size())) {
      coreMenus_.presentZevuduzAt(tools_.state.party, row);
    } else {
      tools_.present(tools_.menus.rows()[static_cast<std::size_t>(row)] + ".", AudioEvent::MenuMove, false);
    }
    return true;
  }
  if (menuId == "towerprizes") {
    helpPrize(row);
    return true;
  }
  if (menuId == "towerentry") {
    helpEntry(row);
    return true;
  }
  // The menu that asks about leaving has no help of its own, so the caller is told that nothing
  // was said.
  if (menuId != "towerrental") return false;
  switch (row) {
    case 0:
      say("tower.rental.help.nature",
          "Nature team: Florabor, Pyrowing and Cannorta. This is the most demanding rental team. Florabor’s Sleep "
          "Powder can buy time for Growth. Switch when facing an unfavourable opponent; Florabor needs help against "
          "Flying- and Psychic-type Dizirud. Cannorta has Ice Beam and Earthquake, and Pyrowing has Flamethrower. "
          "Repeating the same move rarely gets you far with this team.");
      break;
    case 1:
      say("tower.rental.help.tactics",
          "Tactics team: Mentavix, Brawlux and Tidelon. Mentavix is fast and can heal with Recover. Brawlux’s "
          "Fighting-type moves help against tough Normal-type Dizirud, while Tidelon adds Water and Ice. Protect "
          "Brawlux from Psychic-type moves and Mentavix from powerful physical hits.");
      break;
    case 2:
      say("tower.rental.help.coast",
          "Coastal team: Sparkvol, Aquavol and Slumbear. A good team for your first Tower challenge. Sparkvol is "
          "fast, while Aquavol adds Water and Ice. Slumbear can take plenty of hits and combine Rest with Sleep "
          "Talk. This team still needs well-timed switches, especially against Ground- and Fighting-type moves.");
      break;
    default:
      // With the three rental rows this cannot be reached, because the check at the top has
      // already turned away other rows. It catches a fourth row added without a help text.
      throw std::out_of_range("array::at");
  }
  return true;
}

// Only the two menus below the entry menu step back to it; for the others, false tells the caller
// that nothing was handled. The picks are dropped, so a half-made selection does not survive the
// way back.
bool TowerFeature::back(const std::string& menuId) {
  if (menuId != "towerpick" && menuId != "towerrental") return false;
  picks_.clear();
  openTowerRoot();
  return true;
}

// Forgets the run together with the original party stored in it, without handing that party back.
// To end a challenge during play, use leaveChallenge, which restores the party first.
void TowerFeature::reset() {
  run_ = TowerRun();
  picks_.clear();
}

// Without a running challenge the default Activity is returned, so this feature adds no
// restriction of its own.
Activity TowerFeature::activity() const {
  if (!run_.active) return {};
  return {.holdsPlayer = true,
          .maySave = false,
          .saveRefusal = {"persistence.save.tower_series",
                          "Please finish the Vodara Zozuv series before saving. The original team is returned at the "
                          "reception."},
          .maySortTeam = false,
          .mayOpenMap = false};
}

void TowerFeature::openTowerMenu(const std::string& id, std::vector<LocalizedText> menuRows) {
  if (id != "towerentry" && id != "towerpick" && id != "towerrental" && id != "towerabort") {
    throw std::invalid_argument("Invalid Tower menu");
  }
  if (menuRows.empty()) throw std::invalid_argument("Empty Tower menu");
  // The renderer outlives this call, so it shares ownership of the rows. Copies of the
  // std::function then share one list instead of duplicating it.
  auto texts = std::make_shared<const std::vector<LocalizedText>>(std::move(menuRows));
  MenuRowKindFunction rowKind;
  if (id == "towerpick") rowKind = menuZevuduzEntries(tools_.state.party);
  std::vector<std::string> rendered = tools_.bindMenuRenderer(
      id,
      [this, texts] {
        // Renders afresh on each call, which is how an open menu can follow a change of language.
        std::vector<std::string> rows;
        for (const LocalizedText& row : *texts) rows.push_back(row.render(tools_.localization));
        return rows;
      },
      std::move(rowKind));
  // Ending the challenge opens on continuing it: its question comes first.
  if (id == "towerabort") tools_.askToConfirm(rendered.at(1));
  // The texts are moved away here, so the question for the confirmation has to be taken from row 1
  // before this line.
  tools_.openMenu(id, std::move(rendered), AudioEvent::MenuMove);
}

void TowerFeature::openTowerRoot() {
  openTowerMenu("towerentry", {localizedText("tower.own", "Enter with three of your Dizirud", {}),
                               localizedText("tower.rental", "Choose a rental team", {}),
                               localizedText("tower.rules.label", "Listen to the rules", {})});
}

void TowerFeature::towerPickMenu() {
  std::vector<LocalizedText> rows;
  for (std::size_t index = 0; index < tools_.state.party.size(); ++index) {
    // The row keeps its own copy of the member, because it may be rendered again after this loop
    // has ended and the party has changed. The selected mark is fixed in the same way, so a
    // changed selection shows only once the menu is rebuilt.
    const Zevuduz copy = tools_.state.party[index];
    const bool selected = std::find(picks_.begin(), picks_.end(), static_cast<std::int32_t>(index)) != picks_.end();
    rows.push_back(LocalizedText([copy, selected](const Localization& localization) {
      const std::string name = localizedZevuduzName(localization, copy, true);
      return selected ? localization.text("tower.selected", "{zevuduz}, selected", {{"zevuduz", name}}) : name;
    }));
  }
  // The start row's index equals the party size, which is how choosePick recognises it. With six
  // members and picks 0 and 2, rows 0 and 2 are marked and row 6 reads "2 of 3".
  rows.push_back(localizedText("tower.selection", "Start with this selection, {count} of 3",
                               {{"count", LocalizedText(std::to_string(picks_.size()))}}));
  openTowerMenu("towerpick", std::move(rows));
}

void TowerFeature::chooseEntry(int row) {
  switch (row) {
    case 0:
      if (tools_.state.party.size() < 3) {
        say("tower.need_three", "You need three Dizirud. Rental teams are also available.");
        return;
      }
      // Starts each visit from an empty selection, so rows picked earlier cannot point at members
      // that have since moved.
      picks_.clear();
      towerPickMenu();
      return;
    case 1:
      openTowerMenu("towerrental", towerRentalRows());
      return;
    case 2:
      say("tower.rules",
          "Choose three Dizirud of different species from your party, or choose a rental team. They all battle at "
          "level 50 and keep up to five moves. Face seven battles in a row. After each win, HP, PP, status and held "
          "Berries are restored. You cannot use your Bag. Each win earns one Battle Point, and completing the "
          "challenge earns three extra. Between battles, you can leave by taking the way back or using the game "
          "menu. Your original party is returned unchanged. You can save after leaving.");
      return;
    default:
      tools_.menus.close();
      return;
  }
}

void TowerFeature::choosePick(int row) {
  const std::vector<Zevuduz>& party = tools_.state.party;
  std::vector<std::int32_t>& picks = picks_;
  // A row equal to the party size is let through on purpose, as it is the start row; only rows
  // beyond it are an error.
  if (row < 0 || static_cast<std::size_t>(row) > party.size()) throw std::out_of_range("vector");
  if (static_cast<std::size_t>(row) == party.size()) {
    if (picks.size() != 3) {
      say("tower.exact_three", "Choose exactly three Dizirud.");
      return;
    }
    std::vector<Zevuduz> team;
    // The team follows the order of picking, not the order of the party: picks 4, 0, 2 put member
    // 4 in front. Members are copied, so the party itself stays untouched.
    for (std::int32_t index : picks) team.push_back(party.at(static_cast<std::size_t>(index)));
    begin(std::move(team));
    return;
  }
  const Zevuduz& chosen = party[static_cast<std::size_t>(row)];
  if (chosen.eggSteps > 0) {
    say("tower.egg", "An Egg cannot battle in the Vodara Zozuv.");
    return;
  }
  const auto already = std::find(picks.begin(), picks.end(), row);
  // The rebuilt list stays on the row just picked or put back, so the player hears that row's new state.
  if (already != picks.end()) {
    // The remaining picks keep their order: putting back 0 from 4, 0, 2 leaves 4, 2.
    picks.erase(already);
    tools_.menus.focusNext(row);
    towerPickMenu();
    return;
  }
  // Tested after the put-back case, so with three picked a player can still undo one of them.
  if (picks.size() >= 3) {
    say("tower.full", "You have already selected three Dizirud.");
    return;
  }
  // Compares the candidate with the picks made so far. As each pick passes this test before it is
  // added, a finished selection holds three different species.
  for (std::int32_t index : picks) {
    if (party.at(static_cast<std::size_t>(index)).species == chosen.species) {
      say("tower.species_clause", "You can enter only one Dizirud of each species.");
      return;
    }
  }
  picks.push_back(row);
  tools_.menus.focusNext(row);
  towerPickMenu();
}

// Own and rental teams both start here, so a replaced hook sees every start made from these menus.
void TowerFeature::begin(std::vector<Zevuduz> team) { beginTowerChallenge(std::move(team)); }

// Only row 1 leaves the challenge; any other row counts as staying. The installed hook closes the
// menu itself, so just the staying path closes it here.
void TowerFeature::chooseAbort(int row) {
  if (row == 1) {
    returnToTowerLobby();
    say("tower.aborted",
        "Rivu: Your challenge has ended. Your original party is back with you. You keep the Battle Points you "
        "earned.");
    return;
  }
  tools_.menus.close();
  say("tower.continued", "Continue the challenge.");
}

void TowerFeature::choosePrize(int row) {
  // Row 8 is the clerk's shop; the shops of the package views have not landed, so it does nothing yet.
  std::map<std::string, std::int32_t>& bag = tools_.state.inventory;
  // Looks the entry up with find, because bag["towerpoint"] would add an entry of 0 that then
  // counts towards the limit of distinct items.
  const auto pointsEntry = bag.find("towerpoint");
  const std::int32_t balance = pointsEntry == bag.end() ? 0 : pointsEntry->second;
  if (row == 7) {
    tools_.present(tools_.localize("tower.balance", "Battle Points: {points}.", {{"points", std::to_string(balance)}}),
                   AudioEvent::MenuMove, false);
    return;
  }
  if (row < 0 || row > 6) return;
  const TowerPrize& prize = kTowerPrizes[static_cast<std::size_t>(row)];
  const std::string item(prize.item);
  if (balance < prize.cost) {
    say("tower.prize.insufficient", "You need more Battle Points for that prize.");
    return;
  }
  const auto held = bag.find(item);
  // An item already in the Bag is limited by its count alone, even when the Bag has no room for
  // new kinds. An item not yet held needs a free place among the distinct entries.
  const bool full = held != bag.end() ? held->second >= kTowerBagCountLimit : bag.size() >= kTowerBagDistinctLimit;
  if (full) {
    say("tower.prize.full", "There is not enough room in your Bag for this prize. You keep your Battle Points.");
    return;
  }
  // Points are taken only after both refusals have been ruled out, so a refused trade costs
  // nothing. With 5 points, an "ultraball" for 3 leaves 2. If the item is new, the next line
  // creates its entry at 0 and raises it to 1.
  bag["towerpoint"] = balance - prize.cost;
  ++bag[item];
  tools_.present(tools_.localize("tower.prize.received", "Received {item}. Battle Points remaining: {points}.",
                                 {{"item", localizedItemName(tools_.localization, item)},
                                  {"points", std::to_string(balance - prize.cost)}}),
                 AudioEvent::ItemPickup, true);
}

// Each row of the host's menu says what Enter does with it, rather than its name again.
void TowerFeature::helpEntry(int row) {
  switch (row) {
    case 0:
      say("tower.own.help",
          "Enter lets you pick three Dizirud of different species from your party for the challenge. They battle at "
          "level 50, and your party comes back unchanged when the challenge ends.");
      return;
    case 1:
      say("tower.rental.help",
          "Enter lists the three rental teams of three Dizirud each, ready to battle at level 50. Your own party waits "
          "at reception.");
      return;
    default:
      say("tower.rules.help",
          "Enter has Rivu read out the rules: seven battles in a row, the Battle Points each win earns, and what you "
          "can do between battles.");
      return;
  }
}

// Each row of the exchange says what Enter does with it, rather than its name again.
void TowerFeature::helpPrize(int row) {
  const auto pointsEntry = tools_.state.inventory.find("towerpoint");
  const std::int32_t balance = pointsEntry == tools_.state.inventory.end() ? 0 : pointsEntry->second;
  // Keeps the table lookup below within its bounds. The balance row, 7, lies just past the seven
  // prizes and gets its explanation here.
  if (row < 0 || static_cast<std::size_t>(row) >= kTowerPrizes.size()) {
    say("tower.balance.help", "Enter says how many Battle Points you have. Each win in the Vodara Zozuv earns one.");
    return;
  }
  const TowerPrize& prize = kTowerPrizes[static_cast<std::size_t>(row)];
  tools_.present(tools_.localize("tower.prize.help",
                                 "Enter trades {cost} Battle Points for this prize: {item}. You have {balance}.",
                                 {{"cost", std::to_string(prize.cost)},
                                  {"item", localizedItemName(tools_.localization, std::string(prize.item))},
                                  {"balance", std::to_string(balance)}}),
                 AudioEvent::MenuMove, false);
}

// Returns false for entries of other features without touching any menu. The order of the two rows
// is fixed: openTowerMenu uses row 1 as the question to confirm, and chooseAbort leaves the
// challenge on row 1.
bool TowerFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "tower_abort") return false;
  openTowerMenu("towerabort",
                {localizedText("confirm.continue", "Continue the challenge", {}),
                 localizedText("confirm.tower_abort", "Leave the challenge and restore your original party", {})});
  return true;
}

}  // namespace yorl
