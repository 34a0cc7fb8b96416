// The longer spoken texts of one Zevuduz: its description, its details line and the text of a profile section.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/feature_context.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"
#include "game/links/condition_texts.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/party/egg_hint.h"
#include "game/party/zevuduz_texts.h"

namespace yorl {

namespace {

// Builds the long spoken texts by filling localized templates with the values of one Zevuduz. The
// full description embeds the details line; for an Egg, that line falls back to the text of
// section 0. Section texts come from a table fetched through ctx.links, which is flattened into
// lines and then joined as sentences. Nothing is kept between calls, so each text shows the
// Zevuduz as it is at that moment.
constexpr int kIdentitySection = 0;
constexpr int kNatureSection = 1;
constexpr int kCrySection = 7;
constexpr std::int32_t kHighestLevel = 100;

}  // namespace

std::string describeZevuduz(const FeatureContext& ctx, const Zevuduz& zevuduz) {
  // An Egg leaves before the template is filled, so this method never puts its species name,
  // appearance or shiny text into the answer.
  if (zevuduz.eggSteps > 0) return eggHatchHint(ctx.tools.localization, zevuduz);
  const Localization& language = ctx.tools.localization;
  // The shiny text brings its own trailing blank because the template has none between {shiny} and
  // {details}. A Zevuduz that is not shiny adds an empty string and so leaves no double blank.
  return ctx.tools.localize(
      "zevuduz.summary", "{species}. {appearance} {shiny}{details}",
      {{"species", localizedSpeciesName(language, zevuduz.species)},
       {"appearance", localizedSpeciesProfile(language, zevuduz.species)},
       {"shiny", isShiny(zevuduz) ? shinyAppearanceText(language, zevuduz.species) + " " : std::string()},
       {"details", zevuduzDetailsLine(ctx, zevuduz)}});
}

std::string zevuduzDetailsLine(const FeatureContext& ctx, const Zevuduz& zevuduz) {
  // The table behind section 0 must not ask for this line of an Egg, or the two would call each
  // other without end.
  if (zevuduz.eggSteps > 0) return profileSectionText(ctx, zevuduz, kIdentitySection);
  const Localization& language = ctx.tools.localization;
  // Species name, types, stats and the experience limit below are all read from this one record,
  // so they agree with each other.
  const Species species = effectiveSpecies(ctx.tools.database, zevuduz);
  const auto stat = [&](std::int32_t index) { return std::to_string(battleStat(species, zevuduz, index)); };
  // One type or two: "Type Fire" or "Types Fire and Flying" (German "Typ", "Typen").
  std::string line = language.countedText(
      "zevuduz.details",
      "{zevuduz}, species {species}, level {level}, HP {current} out of {maximum}, {status}. Type {types}. "
      "Attack {attack}, Defense {defense}, Sp. Atk {specialAttack}, Sp. Def {specialDefense}, Speed {speed}. "
      "Experience {experience}",
      "{zevuduz}, species {species}, level {level}, HP {current} out of {maximum}, {status}. Types {types}. "
      "Attack {attack}, Defense {defense}, Sp. Atk {specialAttack}, Sp. Def {specialDefense}, Speed {speed}. "
      "Experience {experience}",
      species.hasSecondType ? 2 : 1,
      {{"zevuduz", localizedZevuduzName(language, zevuduz, true)},
       {"species", localizedSpeciesName(language, species.number)},
       {"level", std::to_string(zevuduz.level)},
       {"current", std::to_string(zevuduz.hp)},
       {"maximum", std::to_string(zevuduzStat(species, zevuduz, 0))},
       {"status", statusConditionText(language, zevuduz)},
       {"types", typesText(language, species)},
       {"attack", stat(1)},
       {"defense", stat(2)},
       {"specialAttack", stat(3)},
       {"specialDefense", stat(4)},
       {"speed", stat(5)},
       {"experience", std::to_string(zevuduz.experience)}});
  if (zevuduz.level < kHighestLevel) {
    // The distance is the next level's threshold minus the experience held: with a threshold of
    // 1000 and 900 held, 100 is spoken. At level 100 the clause is left out, so no threshold above
    // 100 is ever asked for.
    const std::int32_t toNext = experienceForLevel(species, zevuduz.level + 1) - zevuduz.experience;
    line += ctx.tools.localize("zevuduz.details.next_level", ", to the next level {experience}",
                               {{"experience", std::to_string(toNext)}});
  }
  // The next-level clause starts with a comma, so the full stop can only follow once that clause
  // is in or skipped.
  line += ".";
  // These lines arrive with their own full stop and without blank values, so a leading blank is
  // all they need.
  for (const std::string& origin : labelledLines(eggOriginText(ctx, language, zevuduz))) line += " " + origin;
  for (const std::string& nature : labelledLines(natureText(ctx, language, zevuduz))) line += " " + nature;
  line += " " + abilityText(language, zevuduz, true);
  const std::string_view held = activeItemView(zevuduz);
  line += ctx.tools.localize("zevuduz.details.held_moves", " Holding: {item}. Moves: ",
                             {{"item", held.empty() ? ctx.tools.localize("zevuduz.item.none", "nothing")
                                                    : localizedItemName(language, held)}});
  // The spoken number counts from 1, while moveFullDetail gets the index from 0. The English
  // template ends each move with a blank, so the finished line keeps one at its end.
  for (std::size_t index = 0; index < zevuduz.moves.size(); ++index) {
    line += ctx.tools.localize("zevuduz.details.move", "{index} {description} ",
                               {{"index", std::to_string(index + 1)},
                                {"description", moveFullDetail(ctx.tools, zevuduz, static_cast<int>(index))}});
  }
  return line;
}

std::string profileSectionText(const FeatureContext& ctx, const Zevuduz& zevuduz, int section) {
  if (section == kCrySection) {
    return ctx.tools.localize("team.help.cry",
                              "Plays this Dizirud’s cry. Shiny Dizirud have a modified cry; Eggs do not cry yet.");
  }
  // Each row is a sentence of its own, so that one row's value is not heard as the next row's heading.
  std::string text;
  for (const std::string& line : profileSectionLines(ctx, zevuduz, section)) {
    const std::string sentence = asSentence(line);
    // Only a line that is blank as a whole is skipped: "Types Fire", "" and "Speed 50." become
    // "Types Fire. Speed 50." A row with a header but an empty cell still speaks its header.
    if (sentence.empty()) continue;
    if (!text.empty()) text += ' ';
    text += sentence;
  }
  return text;
}

std::string partyProfileSectionText(const FeatureContext& ctx, int partyIndex, int section) {
  // A negative index is refused before the cast, which would turn -1 into the largest std::size_t.
  // An index past the end is left to at(), which throws the same type.
  if (partyIndex < 0) throw std::out_of_range("Party index");
  return profileSectionText(ctx, ctx.tools.state.party.at(static_cast<std::size_t>(partyIndex)), section);
}

std::vector<std::string> profileSectionLines(const FeatureContext& ctx, const Zevuduz& zevuduz, int section) {
  const TableData table = ctx.links.get<ZevuduzTexts>().zevuduzProfileTable(zevuduz, section);
  const std::string separator = section == kNatureSection ? ": " : " ";
  std::vector<std::string> lines;
  lines.reserve(table.rows.size());
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    // A row without cells counts as an empty cell, since reading its first element would be
    // undefined. Further columns are not spoken.
    const std::string cell = table.rows[row].empty() ? std::string() : table.rows[row][0];
    // Row headers are all or none: a table with some headers but fewer than rows throws
    // std::out_of_range here.
    lines.push_back(table.rowHeaders.empty() ? cell : table.rowHeaders.at(row) + separator + cell);
  }
  return lines;
}

}  // namespace yorl
