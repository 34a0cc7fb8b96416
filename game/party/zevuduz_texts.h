// The trait texts of one Zevuduz and the spoken description and details line built from them and the condition texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/tables/table_model.h"

namespace yorl {

struct FeatureContext;
class Localization;
class Zevuduz;
struct Species;

// A (label, value) pair, both already rendered: one row of a profile table or one spoken line.
using LabelledRow = std::pair<std::string, std::string>;
using LabelledRows = std::vector<LabelledRow>;

// The flavour names by stat index: each one's key ("zevuduz.flavor." and the index) and English fallback; HP has
// none, an empty name.
struct FlavorName {
  std::string_view key;
  std::string_view english;
};
using FlavorTable = std::array<FlavorName, 6>;
inline constexpr FlavorTable kFlavorTable = {{{"zevuduz.flavor.0", {}},
                                              {"zevuduz.flavor.1", "spicy"},
                                              {"zevuduz.flavor.2", "sour"},
                                              {"zevuduz.flavor.3", "dry"},
                                              {"zevuduz.flavor.4", "bitter"},
                                              {"zevuduz.flavor.5", "sweet"}}};

// ---- trait texts ----
// The six stat labels in index order: HP, Attack, Defense, Sp. Atk, Sp. Def, Speed.
std::array<std::string, 6> statLabels(const Localization& localization);
// The first type's name, or "{first} and {second}" for a species with two types.
std::string typesText(const Localization& localization, const Species& species);
// Tenths as a decimal with one digit after the separator: "," in German, else ".".
std::string tenthsText(const Localization& localization, std::int32_t tenths);
// The current ability: "Ability: {ability}. {description}" with the sentence flag, else "{name}. {description}";
// the suppression note follows while the ability is suppressed in battle.
std::string abilityText(const Localization& localization, const Zevuduz& zevuduz, bool sentence);
// The name of the flavour at the index, with the table's entry as English fallback.
std::string flavorText(const Localization& localization, const FlavorTable& flavorTable, std::size_t index);
// An eight-digit date (year, month, day) as a player says it: "15. März 2024" in German, else "15 March 2024"; a text
// that is no day in digits, "15.03.2024" in German, else "2024-03-15"; std::out_of_range for a text shorter than six
// characters.
std::string compactDateText(const Localization& localization, const std::string& date);
// The four nature rows: nature, its effect on the stats, food preferences, characteristic.
LabelledRows natureText(const FeatureContext& ctx, const Localization& localization, const Zevuduz& zevuduz);
// Zero to five rows of where and when the Zevuduz (or its Egg) was received, the ball and the date met or hatched.
LabelledRows eggOriginText(const FeatureContext& ctx, const Localization& localization, const Zevuduz& zevuduz);
// Every pair as the sentence "{label}: {value}.", in order; no second full stop after a value that ends a sentence,
// and no line for a blank value.
std::vector<std::string> labelledLines(const LabelledRows& rows);
// The text as one sentence: trailing blanks dropped and a full stop added unless it ends with ".", "!" or "?"; empty
// for a blank text.
std::string asSentence(const std::string& text);

// ---- description and details line (the game's catalogs and content) ----
// An Egg's hatch hint, else "{species}. {appearance} {shiny}{details}".
std::string describeZevuduz(const FeatureContext& ctx, const Zevuduz& zevuduz);
// Every stat, experience, origin, nature, ability, held item and moves in one line; an Egg's is its identity section.
std::string zevuduzDetailsLine(const FeatureContext& ctx, const Zevuduz& zevuduz);
// The cry sentence for section 7, else the section's table lines joined by one blank.
std::string profileSectionText(const FeatureContext& ctx, const Zevuduz& zevuduz, int section);
// profileSectionText of the party member; std::out_of_range for an index outside the party.
std::string partyProfileSectionText(const FeatureContext& ctx, int partyIndex, int section);
// One line per row of the section's table: the first cell, after its row header and ": " (nature) or " ".
std::vector<std::string> profileSectionLines(const FeatureContext& ctx, const Zevuduz& zevuduz, int section);

}  // namespace yorl
