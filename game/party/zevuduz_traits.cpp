// Trait texts shared by the profile tables and the spoken details: stats, types, nature, origin, ability and dates.
#include <cstdint>
#include <string>

#include "content/battle_rules.h"
#include "content/content_records.h"
#include "content/zevuduz.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/spoken_date.h"
#include "game/base/terms.h"
#include "game/party/zevuduz_texts.h"

namespace yorl {

namespace {

// Turns the raw values of a Zevuduz or a species into localized words and rows. The stat index
// from 0 to 5 ties the parts together: natureText finds the raised and the lowered index and uses
// each for both the stat label and the flavour. Nature and origin come out as label and value
// pairs, which a table can take as rows and labelledLines turns into sentences by way of
// asSentence. All functions work on their arguments alone and change none of them.
struct StatLabelKey {
  const char* key;
  const char* english;
};

// The position in this array is the stat index, so a changed order would make natureText name the
// wrong stat.
constexpr std::array<StatLabelKey, 6> kStatLabelKeys = {{{"zevuduz.stat.hp", "HP"},
                                                         {"zevuduz.stat.attack", "Attack"},
                                                         {"zevuduz.stat.defense", "Defense"},
                                                         {"zevuduz.stat.sp_attack", "Sp. Atk"},
                                                         {"zevuduz.stat.sp_defense", "Sp. Def"},
                                                         {"zevuduz.stat.speed", "Speed"}}};

}  // namespace

std::array<std::string, 6> statLabels(const Localization& localization) {
  std::array<std::string, 6> labels;
  for (std::size_t index = 0; index < labels.size(); ++index) {
    labels[index] = localization.text(kStatLabelKeys[index].key, kStatLabelKeys[index].english);
  }
  return labels;
}

std::string typesText(const Localization& localization, const Species& species) {
  const std::string first = localizedTypeName(localization, static_cast<std::uint32_t>(species.firstType));
  // The second type is read only when the flag is set; without it the field's value does not
  // matter.
  if (!species.hasSecondType) return first;
  return localization.text(
      "zevuduz.types.dual", "{first} and {second}",
      {{"first", first}, {"second", localizedTypeName(localization, static_cast<std::uint32_t>(species.secondType))}});
}

std::string tenthsText(const Localization& localization, std::int32_t tenths) {
  const std::string separator = localization.language() == "de" ? "," : ".";
  // Whole part and remainder are joined as text: 17 gives "1.7" and 5 gives "0.5", with a comma in
  // German. The value has to be zero or more, since the remainder of a negative number carries a
  // minus sign of its own.
  return std::to_string(tenths / 10) + separator + std::to_string(tenths % 10);
}

std::string abilityText(const Localization& localization, const Zevuduz& zevuduz, bool sentence) {
  const std::int32_t ability = currentAbility(zevuduz);
  const std::string name = localizedAbilityName(localization, ability);
  const std::string description = localizedAbilityDescription(localization, ability);
  std::string text = sentence ? localization.text("zevuduz.profile.ability", "Ability: {ability}. {description}",
                                                  {{"ability", name}, {"description", description}})
                              : name + ". " + description;
  // The English note starts with a blank, so it can follow the description directly in both forms
  // of the text.
  if (zevuduz.abilitySuppressed) {
    text += localization.text("zevuduz.profile.ability_suppressed", " Its effect is currently suppressed.");
  }
  return text;
}

std::string flavorText(const Localization& localization, const FlavorTable& flavorTable, std::size_t index) {
  // An index of 6 or more throws std::out_of_range.
  const FlavorName& flavor = flavorTable.at(index);
  const std::string key(flavor.key);
  // HP has no flavour: its empty name needs no catalog entry, which the catalogs could not hold.
  if (flavor.english.empty() && !localization.hasMessage(key)) return {};
  return localization.text(key, std::string(flavor.english));
}

std::string compactDateText(const Localization& localization, const std::string& date) {
  // As a player says a date, the month in words; the digits only when the day is none or the system cannot write it.
  if (std::string words = spokenDate(localization, date); !words.empty()) return words;
  if (localization.language() == "de") {
    // The pieces are cut by position: in "20240315" the year starts at 0, the month at 4 and the
    // day at 6. A text of exactly six characters still passes, with an empty day, because substr
    // accepts a start equal to the length.
    return date.substr(6, 2) + "." + date.substr(4, 2) + "." + date.substr(0, 4);
  }
  return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

LabelledRows natureText(const FeatureContext&, const Localization& localization, const Zevuduz& zevuduz) {
  const std::int32_t nature = gen4::natureOf(zevuduz.personality);
  // 0 stands for "no stat found". That is free to use because HP has index 0 and the loop starts
  // at 1.
  std::size_t raised = 0;
  std::size_t lowered = 0;
  for (std::size_t index = 1; index < 6; ++index) {
    // The factor is a percentage, with 100 for an unchanged stat.
    const std::int32_t factor = gen4::natureMultiplier(nature, static_cast<std::int32_t>(index));
    if (factor > 100) raised = index;
    if (factor < 100) lowered = index;
  }
  std::string effect;
  std::string food;
  // Testing raised alone relies on a nature that raises one stat also lowering another. With
  // raised 3 and lowered 1 the rows say that Sp. Atk is raised and Attack is lowered, and that dry
  // food is liked and spicy food disliked.
  if (raised != 0) {
    const std::array<std::string, 6> labels = statLabels(localization);
    effect = localization.text("zevuduz.profile.nature_effect",
                               "{raised} is raised by 10 percent; {lowered} is lowered by 10 percent. ",
                               {{"raised", labels[raised]}, {"lowered", labels[lowered]}});
    food = localization.text("zevuduz.profile.flavor", "Likes {liked} food; dislikes {disliked} food. ",
                             {{"liked", flavorText(localization, kFlavorTable, raised)},
                              {"disliked", flavorText(localization, kFlavorTable, lowered)}});
  } else {
    // The English effect and food texts end with a blank; labelledLines trims it, while a caller
    // that uses the rows directly gets it as it is.
    effect = localization.text("zevuduz.profile.nature_neutral", "No stat is raised or lowered by this nature. ");
    food = localization.text("zevuduz.profile.flavor_any", "Happily eats anything. ");
  }
  return {{localization.text("zevuduz.label.nature", "Nature"),
           localizedNatureName(localization, static_cast<std::uint32_t>(nature))},
          {localization.text("zevuduz.label.nature_effect", "Effect of nature"), effect},
          {localization.text("zevuduz.label.food", "Food preferences"), food},
          {localization.text("zevuduz.label.characteristic", "Characteristic"),
           localizedCharacteristic(localization, zevuduz)}};
}

LabelledRows eggOriginText(const FeatureContext&, const Localization& localization, const Zevuduz& zevuduz) {
  LabelledRows rows;
  const auto add = [&](const char* key, const char* english, std::string value) {
    rows.emplace_back(localization.text(key, english), std::move(value));
  };
  const std::optional<EggOrigin>& origin = zevuduz.eggOrigin;
  // 0 means no place is known and adds no row; 1 is the Day-Care Couple, and any other value is
  // spoken as a Link Trade.
  if (origin && origin->receivedAt != 0) {
    add("zevuduz.label.egg_from", "Egg received from",
        origin->receivedAt == 1 ? localization.text("zevuduz.egg.daycare", "Day-Care Couple")
                                : localization.text("zevuduz.egg.link_trade", "Link Trade"));
  }
  if (origin && !origin->receivedDate.empty()) {
    add("zevuduz.label.egg_date", "Egg received on", compactDateText(localization, origin->receivedDate));
  }
  // The trade date is optional inside an optional, so the origin, the date and its text are
  // checked in that order before the date is read.
  if (origin && origin->lastTradeDate && !origin->lastTradeDate->empty()) {
    add("zevuduz.label.trade_date", "Egg last traded on", compactDateText(localization, *origin->lastTradeDate));
  }
  if (!zevuduz.caughtBall.empty())
    add("zevuduz.label.ball", "Ball", localizedItemName(localization, zevuduz.caughtBall));
  // The met date of an Egg that has hatched is the day it hatched.
  if (!zevuduz.metDate.empty() && origin && zevuduz.eggSteps <= 0) {
    add("zevuduz.label.hatch_date", "Hatched on", compactDateText(localization, zevuduz.metDate));
  } else if (!zevuduz.metDate.empty()) {
    // An Egg still to hatch, with eggSteps above 0, lands here, as does a Zevuduz without an egg
    // origin.
    add("zevuduz.label.met_date", "Date met", compactDateText(localization, zevuduz.metDate));
  }
  return rows;
}

std::string asSentence(const std::string& text) {
  // Only the blank character is trimmed, not tabs or line breaks. A text that is empty or all
  // blanks finds no position and gives an empty string.
  const std::size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos) return {};
  const char last = text[end];
  // "Happily eats anything. " loses its blank and gets no second full stop, while "Day-Care
  // Couple" becomes "Day-Care Couple."
  return text.substr(0, end + 1) + (last == '.' || last == '!' || last == '?' ? "" : ".");
}

std::vector<std::string> labelledLines(const LabelledRows& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const auto& [label, value] : rows) {
    // Each part is a sentence of its own; a part without a value is not spoken at all.
    const std::string said = asSentence(value);
    if (!said.empty()) lines.push_back(label + ": " + said);
  }
  return lines;
}

}  // namespace yorl
