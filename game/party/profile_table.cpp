// The tables of a Zevuduz's profile sections and of the party's stats side by side, rendered in the current language.
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/neighbour_rules.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/condition_texts.h"
#include "game/party/egg_hint.h"
#include "game/party/party_feature.h"
#include "game/party/profile_sections.h"
#include "game/party/zevuduz_texts.h"

namespace yorl {

namespace {

// Builds the tables of facts behind the profile rows and the comparison of the whole party. A
// section number picks both the label in kSectionLabels and the branch in zevuduzProfileTable,
// which collects header and value pairs through addProfileRow. Stats have a table of their own,
// and an Egg gets one reduced table whatever the section. The texts are looked up in the
// localization at each call, so a table rendered again follows the current language. Nothing here
// changes the Zevuduz or the party.
struct SectionLabel {
  const char* key;
  const char* english;
};

// Indexed by the value of ProfileSection, so the order must match the enum: section 4 gives "Held
// item". A new section needs an entry at the same position here.
constexpr std::array<SectionLabel, 9> kSectionLabels = {{
    {"zevuduz.menu.identity", "General information"},
    {"zevuduz.menu.nature", "Nature and origin"},
    {"zevuduz.menu.stats", "Stats and Ability"},
    {"zevuduz.menu.moves", "Moves"},
    {"zevuduz.menu.item", "Held item"},
    {"zevuduz.menu.appearance", "Appearance and behaviour"},
    {"zevuduz.menu.evolution", "Evolution and upcoming moves"},
    {"zevuduz.menu.cry", "Listen to cry"},
    {"zevuduz.menu.nickname", "Nickname"},
}};

// Appends one fact: its header and a one-cell row.
void addProfileRow(TableData& table, std::string header, std::string value) {
  // Header and row are added together so that both lists stay the same length; the header of row n
  // is found at index n.
  table.rowHeaders.push_back(std::move(header));
  table.rows.push_back({std::move(value)});
}

void addProfileRows(TableData& table, const LabelledRows& rows) {
  for (const auto& [header, value] : rows) addProfileRow(table, header, value);
}

// Zero HP is tested first, so a Zevuduz that has fainted is called fainted whatever status
// condition it still carries.
std::string profileConditionText(const Localization& language, const Zevuduz& shown) {
  if (shown.hp == 0) return language.text("zevuduz.status.fainted", "fainted");
  return statusConditionText(language, shown);
}

// The trainer ID as the player reads it off the profile: the low 16 bits, five digits.
std::string trainerIdText(std::uint32_t trainerId) {
  // Five digits and the closing zero fit in the eight characters, as the masked value is at most
  // 65535. Shorter numbers are padded: an ID of 65578 has the low bits 42 and reads "00042".
  std::array<char, 8> digits{};
  std::snprintf(digits.data(), digits.size(), "%05u", static_cast<unsigned>(trainerId & 0xFFFFu));
  return digits.data();
}

// The condition under which an evolution happens, by its method.
std::string evolutionConditionText(const Database& database, const Localization& language, const Evolution& evolution) {
  // What the argument holds depends on the method: an item, a move, a species number, a kind of
  // place or a keyword. The item name is therefore a lambda, looked up only in the branches where
  // the argument is an item.
  const std::string& parameter = evolution.argument;
  const auto itemName = [&] { return localizedItemName(language, parameter); };
  // Both time texts begin with a space because they are appended to a finished condition.
  const std::string dayText = language.text("zevuduz.evolution.day", " during the day, 4 a.m. to 8 p.m.");
  const std::string nightText = language.text("zevuduz.evolution.night", " at night, 8 p.m. to 4 a.m.");
  const std::string& method = evolution.method;
  if (method == "level") {
    return language.text("zevuduz.evolution.level", "from level {level}",
                         {{"level", std::to_string(evolution.minimumLevel)}});
  }
  if (method == "level_move") {
    return language.text("zevuduz.evolution.move", "gain a level knowing {move}",
                         {{"move", localizedMoveName(language, parameter)}});
  }
  if (method == "level_party") {
    // The argument holds the species number as text here; std::stoi throws if it is not a number.
    return language.text("zevuduz.evolution.party", "gain a level with {zevuduz} in the team",
                         {{"zevuduz", localizedSpeciesName(language, std::stoi(parameter))}});
  }
  if (method == "level_location") {
    std::string locations;
    // The argument names a kind of place, and several rooms can be of that kind; the names of all
    // matching rooms are joined with commas.
    for (const auto& [room, kind] : database.evolutionLocations) {
      if (kind != parameter) continue;
      if (!locations.empty()) locations += ", ";
      locations += localizedRoomName(language, room);
    }
    return language.text("zevuduz.evolution.location", "gain a level at {locations}", {{"locations", locations}});
  }
  // Both methods share one sentence and differ only in the time added at the end.
  if (method == "level_held_day" || method == "level_held_night") {
    return language.text("zevuduz.evolution.held", "gain a level holding {item}", {{"item", itemName()}}) +
           (method == "level_held_day" ? dayText : nightText);
  }
  if (method == "item") return language.text("zevuduz.evolution.item", "with {item}", {{"item", itemName()}});
  if (method == "item_male") {
    return language.text("zevuduz.evolution.item_male", "male, with {item}", {{"item", itemName()}});
  }
  if (method == "item_female") {
    return language.text("zevuduz.evolution.item_female", "female, with {item}", {{"item", itemName()}});
  }
  if (method == "trade") {
    // An empty argument means a trade without any condition; otherwise it is the item to be held.
    if (parameter.empty()) return language.text("zevuduz.evolution.trade", "trade");
    return language.text("zevuduz.evolution.trade_item", "trade while holding {item}", {{"item", itemName()}});
  }
  if (method == "happiness") {
    std::string condition = language.text("zevuduz.evolution.friendship", "level up with at least 220 friendship");
    // The argument adds a time of day for two keywords; with any other, friendship alone is the
    // condition.
    if (parameter == "tr_nite") condition += nightText;
    if (parameter == "tr_mornday") condition += dayText;
    return condition;
  }
  // From here the argument decides and no longer the method. The last return has no test of its
  // own, so a new method needs its branch above this point, or it would be described as Attack
  // equal to Defense.
  if (parameter == "atk_lt_def") {
    return language.text("zevuduz.evolution.attack_lower", "from level 20, Attack lower than Defense");
  }
  if (parameter == "atk_gt_def") {
    return language.text("zevuduz.evolution.attack_higher", "from level 20, Attack higher than Defense");
  }
  return language.text("zevuduz.evolution.attack_equal", "from level 20, Attack equal to Defense");
}

}  // namespace

std::string profileSectionLabel(const Localization& localization, int section) {
  // The range is checked before the cast, since a negative section would turn into a huge index.
  // The 8 is the last index of kSectionLabels and has to grow with it.
  if (section < 0 || section > 8) throw std::invalid_argument("Unknown profile section");
  const SectionLabel& label = kSectionLabels[static_cast<std::size_t>(section)];
  return localization.text(label.key, label.english);
}

std::vector<std::string> profileSectionLabels(const Localization& localization, bool allowRename) {
  // The nickname is the last section, so leaving it out only shortens the loop from nine labels to
  // eight. The remaining rows keep their numbers, which chooseProfile casts straight back to a
  // section.
  const int last = allowRename ? static_cast<int>(ProfileSection::Nickname) : static_cast<int>(ProfileSection::Cry);
  std::vector<std::string> labels;
  for (int section = 0; section <= last; ++section) labels.push_back(profileSectionLabel(localization, section));
  return labels;
}

// One column for the Zevuduz, with the six stats and then the Ability as rows. The section label
// goes into the title here, while the other sections carry it in their column header.
TableData PartyFeature::zevuduzStatsTable(const Zevuduz& shown) const {
  const Localization& language = tools_.localization;
  const Species species = effectiveSpecies(tools_.database, shown);
  TableData table;
  table.title = profileSectionLabel(language, static_cast<int>(ProfileSection::Stats));
  table.columnHeaders = {localizedZevuduzName(language, shown, true)};
  table.rowsExchangeable = true;
  const std::array<std::string, 6> labels = statLabels(language);
  for (std::size_t index = 0; index < labels.size(); ++index) {
    // The labels and zevuduzStat share one index, so their order must agree; index 0 is the
    // maximum HP, which partyStatsTable shows next to the current HP.
    addProfileRow(table, labels[index], std::to_string(zevuduzStat(species, shown, index)));
  }
  addProfileRow(table, language.text("table.ability", "Ability"), abilityText(language, shown, false));
  return table;
}

// Renders one section from the Zevuduz passed in, be it a party member or a restored copy from a
// Box. The same number serves as menu row and section, so callers pass the chosen row unchanged.
TableData PartyFeature::zevuduzProfileTable(const Zevuduz& shown, int section) const {
  const Localization& language = tools_.localization;
  const Database& database = tools_.database;
  const bool egg = shown.eggSteps > 0;
  // An Egg is kept out of this shortcut, as its stats would otherwise be shown before it hatches.
  if (section == static_cast<int>(ProfileSection::Stats) && !egg) return zevuduzStatsTable(shown);
  TableData table;
  // Returns before the section is looked at, so each row of an Egg's profile shows the same
  // hatching hint and origin and none of the facts about the Zevuduz inside.
  if (egg) {
    table.columnHeaders = {language.text("table.egg", "Egg")};
    addProfileRow(table, language.text("table.egg", "Egg"), eggHatchHint(language, shown));
    addProfileRows(table, links_.get<ZevuduzTexts>().eggOriginText(language, shown));
    return table;
  }
  // The label lookup throws for a section outside 0 to 8, so the switch below only meets known
  // sections.
  table.columnHeaders = {localizedZevuduzName(language, shown, true) + " — " + profileSectionLabel(language, section)};
  switch (static_cast<ProfileSection>(section)) {
    case ProfileSection::Identity: {
      const Species species = effectiveSpecies(database, shown);
      const Gender gender = gen4::genderOf(shown);
      addProfileRow(table, language.text("zevuduz.label.zevuduz", "Dizirud"),
                    localizedZevuduzName(language, shown, true));
      addProfileRow(table, language.text("zevuduz.row.gender", "Gender"),
                    gender == Gender::Male     ? language.text("zevuduz.gender.male", "male")
                    : gender == Gender::Female ? language.text("zevuduz.gender.female", "female")
                                               : language.text("zevuduz.gender.none", "genderless"));
      // The highest level is said with the level itself; there is no next one to count towards.
      addProfileRow(table, language.text("zevuduz.row.level", "Level"),
                    shown.level >= 100 ? language.text("zevuduz.value.highest_level", "{level}, the highest level",
                                                       {{"level", std::to_string(shown.level)}})
                                       : std::to_string(shown.level));
      addProfileRow(table, language.text("zevuduz.row.types", "Types"), typesText(language, species));
      // The yorl:: prefix picks the free function; the bare name would find the member hpText,
      // which takes other arguments.
      addProfileRow(table, language.text("zevuduz.stat.hp", "HP"), yorl::hpText(language, database, shown, true));
      addProfileRow(table, language.text("zevuduz.row.condition", "Condition"), profileConditionText(language, shown));
      addProfileRow(table, language.text("zevuduz.row.experience", "Experience"), std::to_string(shown.experience));
      if (shown.level < 100) {
        // The difference between the total for the next level and the experience so far: with 8000
        // needed and 7400 earned it says 600. A negative result is shown as 0.
        const std::int32_t needed = experienceForLevel(species, shown.level + 1) - shown.experience;
        addProfileRow(table, language.text("zevuduz.label.next_level", "To the next level"),
                      std::to_string(needed < 0 ? 0 : needed));
      }
      break;
    }
    case ProfileSection::Nature: {
      addProfileRows(table, links_.get<ZevuduzTexts>().natureText(language, shown));
      // The trainer's name is left out when there is none, while the ID always gets a row.
      if (!shown.originalTrainer.empty()) {
        addProfileRow(table, language.text("zevuduz.label.trainer", "Original Trainer"), shown.originalTrainer);
      }
      addProfileRow(table, language.text("zevuduz.label.trainer_id", "Trainer ID"), trainerIdText(shown.trainerId));
      // For a Zevuduz with an egg origin the same caughtPlace is labelled as the place where it
      // hatched.
      const std::string placeHeader = shown.eggOrigin.has_value()
                                          ? language.text("zevuduz.label.hatch_place", "Hatched at")
                                          : language.text("zevuduz.label.origin", "Place of origin");
      // The place is looked up by name only if it is a room in the database; an empty or unlisted
      // one gets the text for an unknown origin.
      const bool knownPlace = !shown.caughtPlace.empty() && database.maps.contains(shown.caughtPlace);
      addProfileRow(table, placeHeader,
                    knownPlace ? localizedRoomName(language, shown.caughtPlace)
                               : language.text("zevuduz.profile.origin_unknown", " Place of origin unknown."));
      addProfileRows(table, links_.get<ZevuduzTexts>().eggOriginText(language, shown));
      break;
    }
    case ProfileSection::Moves:
      // Puts the tables of all moves into one. They can share row headers, so each header gets the
      // move's title in front; without it the rows of different moves could not be told apart.
      for (std::size_t slot = 0; slot < shown.moves.size(); ++slot) {
        const TableData move = moveDetailTable(shown, static_cast<int>(slot));
        // The move tables carry the move's name in their corner cell.
        for (std::size_t row = 0; row < move.rows.size(); ++row) {
          table.rowHeaders.push_back(move.title + " — " + move.rowHeaders[row]);
          table.rows.push_back(move.rows[row]);
        }
      }
      break;
    case ProfileSection::Item: {
      const std::string item(activeItemView(shown));
      addProfileRow(table, language.text("zevuduz.menu.item", "Held item"),
                    item.empty() ? language.text("zevuduz.item.none", "nothing") : localizedItemName(language, item));
      if (!item.empty()) {
        // The Exp. Share gets a text of its own about how experience is divided, in place of the
        // item's general description.
        addProfileRow(table, language.text("zevuduz.label.description", "Description"),
                      item == "exp_share"
                          ? language.text("zevuduz.profile.exp_share",
                                          "While able to battle, it receives a share of half the earned experience, "
                                          "divided among all Exp. Share holders. If it also took part in the battle, "
                                          "its participant share is added. The Exp. Share is not consumed.")
                          : localizedItemDescription(language, item));
      }
      break;
    }
    case ProfileSection::Appearance: {
      const Species species = effectiveSpecies(database, shown);
      addProfileRow(table, language.text("zevuduz.row.types", "Types"), typesText(language, species));
      addProfileRow(table, language.text("zevuduz.row.number", "Zariviv number"), std::to_string(species.number));
      addProfileRow(table, language.text("zevuduz.label.description", "Description"),
                    localizedSpeciesProfile(language, shown.species));
      addProfileRow(
          table, language.text("zevuduz.label.height", "Average height"),
          language.text("zevuduz.value.metres", "{value} metres", {{"value", tenthsText(language, species.height)}}));
      addProfileRow(table, language.text("zevuduz.label.weight", "Average weight"),
                    language.text("zevuduz.value.kilograms", "{value} kilograms",
                                  {{"value", tenthsText(language, species.weight)}}));
      if (isShiny(shown)) {
        addProfileRow(table, language.text("zevuduz.label.shiny", "Shiny appearance"),
                      shinyAppearanceText(language, shown.species));
      }
      break;
    }
    case ProfileSection::Evolution: {
      // This row borrows the wording of the exact HP text, so a change to that entry also changes
      // how friendship reads.
      addProfileRow(table, language.text("zevuduz.label.friendship", "Friendship"),
                    language.text("zevuduz.hp.exact", "{current} out of {maximum}",
                                  {{"current", std::to_string(shown.friendship)}, {"maximum", "255"}}));
      const auto evolutions = database.evolutions.find(shown.species);
      // A species without an entry and one with an empty list are treated alike. Using find
      // matters here, as it neither throws nor adds an entry for a missing species.
      if (evolutions == database.evolutions.end() || evolutions->second.empty()) {
        addProfileRow(table, language.text("zevuduz.label.evolution", "Evolution"),
                      language.text("zevuduz.evolution.none", "No further evolution. "));
      } else {
        for (const Evolution& evolution : evolutions->second) {
          addProfileRow(table, localizedSpeciesName(language, evolution.targetSpecies),
                        evolutionConditionText(database, language, evolution));
        }
      }
      const Species species = effectiveSpecies(database, shown);
      // Two passes: the first finds the lowest level above the current one, up to 100, and the
      // second collects every move learned at it. At level 20 with moves at 18, 24, 24 and 31, the
      // row says level 24 and names both of its moves. Zero means that no such level was found.
      std::int32_t nextLevel = 0;
      for (const LevelUpMove& learnable : species.levelUpMoves) {
        if (learnable.level > shown.level && learnable.level <= 100 &&
            (nextLevel == 0 || learnable.level < nextLevel)) {
          nextLevel = learnable.level;
        }
      }
      std::string names;
      for (const LevelUpMove& learnable : species.levelUpMoves) {
        // The test for zero keeps entries listed at level 0 from being taken as upcoming moves
        // when there is no next level.
        if (nextLevel == 0 || learnable.level != nextLevel) continue;
        if (!names.empty()) names += ", ";
        names += localizedMoveName(language, learnable.move);
      }
      if (names.empty()) {
        addProfileRow(table, language.text("zevuduz.label.next_move", "Next move"),
                      language.text("zevuduz.next_move.none", "No more moves by level-up. "));
      } else {
        addProfileRow(table,
                      language.text("zevuduz.label.next_move_level", "Next move from level {level}",
                                    {{"level", std::to_string(nextLevel)}}),
                      names);
      }
      break;
    }
    default:
      // The cry and the nickname are no tables of facts.
      break;
  }
  return table;
}

// The rows are fixed first, and each party member then adds one column header and one cell to
// every row. Each branch of the loop has to fill all rows, or the cells of later members would
// slip under the wrong header.
TableData PartyFeature::partyStatsTable() const {
  const Localization& language = tools_.localization;
  TableData table;
  table.title = language.text("team.compare", "Compare party stats");
  table.columnsExchangeable = true;
  table.rowsExchangeable = true;
  const std::array<std::string, 6> stats = statLabels(language);
  table.rowHeaders.push_back(language.text("table.level", "Level"));
  table.rowHeaders.insert(table.rowHeaders.end(), stats.begin(), stats.end());
  table.rowHeaders.push_back(language.text("table.condition", "Condition"));
  // Sized from the finished headers, which makes eight rows: 0 is the level, 1 to 6 are the stats
  // and 7 is the condition. The fixed indices below depend on this order.
  table.rows.assign(table.rowHeaders.size(), {});
  for (const Zevuduz& shown : tools_.state.party) {
    if (shown.eggSteps > 0) {
      table.columnHeaders.push_back(eggHatchHint(language, shown));
      // An Egg keeps its column, headed by its hatching hint, and gets a dash in every row, so the
      // columns still follow the party order.
      for (auto& row : table.rows) row.push_back(language.text("table.unavailable", "—"));
      continue;
    }
    table.columnHeaders.push_back(localizedZevuduzName(language, shown, true));
    const Species& species = speciesAt(tools_.database, shown.species);
    table.rows[0].push_back(std::to_string(shown.level));
    table.rows[1].push_back(std::to_string(shown.hp) + " / " + std::to_string(zevuduzStat(species, shown, 0)));
    // HP is already written as current and maximum, so the loop starts at stat 1. The level takes
    // row 0, which shifts each stat down by one: stat 5 goes to row 6.
    for (std::size_t stat = 1; stat < 6; ++stat) {
      table.rows[stat + 1].push_back(std::to_string(zevuduzStat(species, shown, stat)));
    }
    table.rows[7].push_back(profileConditionText(language, shown));
  }
  // Without members the rows would be headers with no cells, so both lists are emptied together
  // and only the title remains.
  if (tools_.state.party.empty()) {
    table.rowHeaders.clear();
    table.rows.clear();
  }
  return table;
}

}  // namespace yorl
